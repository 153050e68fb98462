#pragma once

#include "game/ui/modes/InterfaceMode.h"

class Tile;

// CannonMode (mode 8): fires a shell. A click selects one of the player's
// cannons and shows its firing ring; the target follows the pointer; once
// the target lies in the ring the chain of one-layer tiles from it is shown,
// and a click on that target fires. After a shot the move mode is back.
class CannonMode final : public InterfaceMode
{
public:
    CannonMode(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services)
        : InterfaceMode(context, table, services, kModeShoot, false)
    {
    }

protected:
    void OnEnter() override;
    int32_t OnHover(int32_t, TilePosition, bool) override { return 0; }
    int32_t OnFrame(int32_t pick, TilePosition tile, bool clicked) override;
    void OnLeave() override;

private:
    enum State : int32_t
    {
        kNoCannon = 0,
        kCannonSelected = 1,
        kUnavailable = 2,
        kLeft = 3,
    };
    enum ShownRange : int32_t
    {
        kShowingRing = 0,
        kShowingChain = 1,
    };

    // 0 when the state already is the requested one, else 1.
    int32_t ApplyRequestedState(bool defer);
    int32_t CancelStep();
    int32_t RingStep(int32_t pick, Tile* tile, bool clicked);
    int32_t ChainStep(int32_t pick, Tile* tile, bool clicked);
    void ShowRange(uint32_t tileIndex, int32_t rangeKind);

    int32_t m_state = kNoCannon;
    int32_t m_requestedState = kNoCannon;
    bool m_firstFrame = true;
    int32_t m_shownRange = kShowingRing;
};
