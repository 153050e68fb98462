#pragma once

#include "game/match/MatchHud.h"

// The stand-in until the HUD exists: shows nothing.
class NullMatchHud final : public MatchHud
{
public:
    void HideErrorDialog() override {}
    void InvokeMovie(const char*, const char*) override {}
    void Update(GameContext&) override {}
};
