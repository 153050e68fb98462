#pragma once

#include <cstdint>

// MatchHud: what the match shows on the in-game HUD. The user interface
// implements it; NullMatchHud stands in until it exists.
class MatchHud
{
public:
    virtual ~MatchHud() = default;

    // The income of this turn (the HUD redraws only when it changed).
    virtual void SetTurnIncome(int32_t credits) = 0;
    virtual void SetCurrentPlayer(uint32_t playerIndex) = 0;
    virtual void SetTileActiveSoldiers(uint32_t tileIndex, uint32_t count) = 0;
    virtual void SetTileActiveShells(uint32_t tileIndex, uint32_t count) = 0;
};
