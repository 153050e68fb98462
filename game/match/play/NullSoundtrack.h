#pragma once

#include "game/match/play/Soundtrack.h"

// The stand-in until the audio system exists: silent.
class NullSoundtrack final : public Soundtrack
{
public:
    void SetTheme(uint32_t) override {}
    void Start() override {}
    void Update() override {}
    void Stop() override {}
    void SetDaytime(bool) override {}
};
