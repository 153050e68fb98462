#pragma once

#include "game/ui/modes/InterfaceMode.h"

class Tile;

// WalkerMoveMode (mode 7): the default mode of a local turn. A click selects
// a tile of the player's walkers; the target follows the pointer; the wheel,
// the amount keys, the digits and the HUD's amount buttons choose how many
// go; a click orders the move (an attack on someone else's tile, by taxi
// where walking cannot reach). The selection itself lives in the player,
// written by the commands' actions.
class WalkerMoveMode final : public InterfaceMode
{
public:
    WalkerMoveMode(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services)
        : InterfaceMode(context, table, services, kModeMove, true)
    {
    }

protected:
    void OnEnter() override;
    int32_t OnHover(int32_t, TilePosition, bool) override { return 0; }
    int32_t OnFrame(int32_t pick, TilePosition tile, bool clicked) override;
    void OnLeave() override;
    void OnHudButton(const String& buttonName) override;

private:
    enum State : int32_t
    {
        kNothingSelected = 0,
        kSelected = 1,
        kUnavailable = 2,
        kLeft = 3,
    };

    void ApplyRequestedState();
    void Deselect(bool defer);
    int32_t SelectedStep(int32_t pick, Tile* tile, bool clicked);
    // Submits a new count from the wheel, keys or digits; false when none
    // applied.
    bool CountInput();
    void SubmitCount(uint32_t count, bool single);

    int32_t m_state = kNothingSelected;
    int32_t m_requestedState = kNothingSelected;
    bool m_twoDigitEntry = false;
    uint32_t m_lastDigit = 0;
    bool m_firstFrame = true;
};
