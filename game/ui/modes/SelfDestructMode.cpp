/*
 * Lets the player pick a tile for a manual harvest. Hovering an eligible tile requests its chain
 * range, a click submits the harvest and goes back to the move mode, and cancel goes back without
 * acting. The button's availability is read once per entry, on the first hover, and gates the
 * click; highlights are unlocked only around the harvest and locked again on leaving.
 */
#include "game/ui/modes/SelfDestructMode.h"

#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"
#include "game/ui/modes/ModeView.h"

namespace
{
// The chain of one-layer tiles from the tile's neighbours.
constexpr int32_t kRangeHarvestChain = 5;
} // namespace

void SelfDestructMode::OnEnter()
{
    m_firstFrame = true;
    m_unavailable = false;
}

int32_t SelfDestructMode::OnHover(int32_t pick, TilePosition position, bool)
{
    if (m_firstFrame)
    {
        // Read here rather than in OnEnter; a state of 0 means the button is unavailable.
        m_unavailable = Menu().GetButtonState(kModeSelfDestruct) == 0;
        m_firstFrame = false;
    }
    Player& player = CurrentPlayer();
    player.SetMoveSource(nullptr);
    Tile* tile = pick == kPickTile ? TileAt(position) : nullptr;
    if (tile != nullptr && CanPerformTileAction(Match(), tile, kActionManualHarvest))
    {
        // The range is requested only when the tile differs from the player's focus tile, and the
        // old range is cancelled first.
        if (player.GetFocusTile() != tile)
        {
            CancelShownRange();
            player.SetMoveSource(tile);
            SubmitPlayerCommand(SharedPtr<GameEvent>(
                new RangeInfoEvent(static_cast<int32_t>(CurrentPlayerIndex()),
                                   static_cast<int32_t>(tile->GetIndex()), kRangeHarvestChain)));
            SetBusy();
        }
        return 0;
    }
    // A tile that is not eligible for a manual harvest, or no tile at all, clears any shown range.
    CancelShownRange();
    return 0;
}

int32_t SelfDestructMode::OnFrame(int32_t pick, TilePosition position, bool clicked)
{
    Tile* tile = pick == kPickTile ? TileAt(position) : nullptr;
    if (!m_unavailable && clicked && tile != nullptr &&
        CanPerformTileAction(Match(), tile, kActionManualHarvest))
    {
        SetHighlightLockAll(false);
        // Pending actions are cancelled before the harvest is queued.
        SubmitPlayerCommand(SharedPtr<GameEvent>(new CancelActionsEvent()));
        SubmitPlayerCommand(
            SharedPtr<GameEvent>(new ManualHarvestEvent(static_cast<int32_t>(tile->GetIndex()))));
        return SwitchInterfaceMode(kModeMove) ? 1 : 0;
    }
    if (IsCancelInput())
    {
        PlaySound("interface_generic_undo");
        return SwitchInterfaceMode(kModeMove) ? 1 : 0;
    }
    return 0;
}

void SelfDestructMode::OnLeave()
{
    CancelShownRange();
    SetHighlightLockAll(true);
}
