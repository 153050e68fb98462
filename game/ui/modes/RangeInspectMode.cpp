/*
 * Shows the range under the pointer and, on cancel or its hotkey, goes back to the mode left last.
 */
#include "game/ui/modes/RangeInspectMode.h"

#include "game/match/board/Player.h"
#include "game/ui/input/InputAction.h"

namespace
{
// The range a tile's walkers reach.
constexpr int32_t kRangeInspect = 6;
} // namespace

int32_t RangeInspectMode::OnHover(int32_t pick, TilePosition position, bool)
{
    CurrentPlayer().SetMoveSource(nullptr);
    HoverRangeStep(pick, pick == kPickTile ? TileAt(position) : nullptr, kRangeInspect);
    return 0;
}

int32_t RangeInspectMode::OnFrame(int32_t, TilePosition, bool)
{
    if (!IsCancelInput() && !Pressed(InputAction::RangeHotkey))
        return 0;
    PlaySound("interface_generic_undo");
    // Returns 0 when the switch is refused, for example when there is no last mode (-1) or it is
    // already current.
    return SwitchInterfaceMode(GetLastModeLeft()) ? 1 : 0;
}
