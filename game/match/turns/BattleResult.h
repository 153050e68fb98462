#pragma once

#include <cstdint>

// How a fight for a tile ended.
enum BattleOutcome : uint32_t
{
    kAttackersWin = 0,
    kDefendersHold = 1,
    kBothWipedOut = 2,
};

// BattleResult: the soldiers left on each side and the outcome.
struct BattleResult
{
    uint32_t attackersLeft = 0;
    uint32_t defendersLeft = 0;
    uint32_t outcome = kBothWipedOut;
};
