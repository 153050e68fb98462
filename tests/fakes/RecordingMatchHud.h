#pragma once

#include <string>
#include <vector>

#include "game/match/MatchHud.h"

// Records what the world view asks of the HUD as lines: "hide error dialog",
// "<method>(<argument>)" and "update".
class RecordingMatchHud : public MatchHud
{
public:
    std::vector<std::string> calls;

    void HideErrorDialog() override { calls.push_back("hide error dialog"); }
    void InvokeMovie(const char* method, const char* argument) override
    {
        calls.push_back(std::string(method) + "(" + argument + ")");
    }
    void Update(GameContext&) override { calls.push_back("update"); }
};
