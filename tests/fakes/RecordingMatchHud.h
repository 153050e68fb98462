#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "game/match/MatchHud.h"

// A MatchHud that records what the match showed.
class RecordingMatchHud : public MatchHud
{
public:
    std::vector<int32_t> incomes;
    std::vector<uint32_t> currentPlayers;
    std::map<uint32_t, uint32_t> tileSoldiers;
    std::map<uint32_t, uint32_t> tileShells;

    void SetTurnIncome(int32_t credits) override { incomes.push_back(credits); }
    void SetCurrentPlayer(uint32_t playerIndex) override { currentPlayers.push_back(playerIndex); }
    void SetTileActiveSoldiers(uint32_t tile, uint32_t count) override { tileSoldiers[tile] = count; }
    void SetTileActiveShells(uint32_t tile, uint32_t count) override { tileShells[tile] = count; }
};
