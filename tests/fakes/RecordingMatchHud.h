#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/match/MatchHud.h"

// Records what the world view asks of the HUD as lines: "hide error dialog",
// "<method>(<argument>)" and "update"; and what the match showed on it.
class RecordingMatchHud : public MatchHud
{
public:
    std::vector<std::string> calls;
    std::vector<int32_t> incomes;
    std::vector<uint32_t> currentPlayers;
    std::map<uint32_t, uint32_t> tileSoldiers;
    std::map<uint32_t, uint32_t> tileShells;

    void HideErrorDialog() override { calls.push_back("hide error dialog"); }
    void InvokeMovie(const char* method, const char* argument) override
    {
        calls.push_back(std::string(method) + "(" + argument + ")");
    }
    void Update(GameContext&) override { calls.push_back("update"); }

    void SetTurnIncome(int32_t credits) override { incomes.push_back(credits); }
    void SetCurrentPlayer(uint32_t playerIndex) override { currentPlayers.push_back(playerIndex); }
    void SetTileActiveSoldiers(uint32_t tile, uint32_t count) override { tileSoldiers[tile] = count; }
    void SetTileActiveShells(uint32_t tile, uint32_t count) override { tileShells[tile] = count; }
};
