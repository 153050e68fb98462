#pragma once

#include "game/match/play/Soundtrack.h"

// The soundtrack of a headless match (NullMatchPresentation's): silent.
class NullSoundtrack final : public Soundtrack
{
public:
    void SetTheme(uint32_t) override {}
    void Start() override {}
    void Update() override {}
    void Stop() override {}
    void SetDaytime(bool) override {}
};
