/*
 * Runs the cannon mode as a state machine. OnFrame first applies any state asked for in
 * m_requestedState; with a cannon selected it alternates between its firing ring, where the fire
 * target follows the pointer, and the chain from a target inside that ring, where a click on the
 * target fires and requests the move mode. Leaving a selected cannon, by a click on empty space or
 * by leaving the mode, always sends the deselect command and cancels the shown range.
 */
#include "game/ui/modes/CannonMode.h"

#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

namespace
{
// Range kinds: the firing ring around a cannon, the one-layer chain from a
// tile.
constexpr int32_t kRangeFiringRing = 2;
constexpr int32_t kRangeChain = 7;
} // namespace

void CannonMode::OnEnter()
{
    m_state = kNoCannon;
    m_requestedState = kNoCannon;
    m_firstFrame = true;
}

void CannonMode::OnLeave()
{
    // Deferred so the table waits for the deselect before entering the next mode.
    m_requestedState = kLeft;
    ApplyRequestedState(true);
}

int32_t CannonMode::ApplyRequestedState(bool defer)
{
    // Any change returns 1, which ends OnFrame for that frame.
    if (m_state == m_requestedState)
        return 0;
    if (m_state == kCannonSelected)
    {
        SubmitPlayerCommand(
            SharedPtr<GameEvent>(new DeselectCannonEvent(static_cast<int32_t>(CurrentPlayerIndex()))));
        CancelShownRange();
        SetBusy();
        if (defer)
            DeferSwitch();
    }
    m_state = m_requestedState;
    if (m_state == kCannonSelected)
        m_shownRange = kShowingRing;
    return 1;
}

int32_t CannonMode::CancelStep()
{
    if (!IsCancelInput())
        return 0;
    PlaySound("interface_generic_undo");
    return SwitchInterfaceMode(kModeMove) ? 1 : 0;
}

int32_t CannonMode::OnFrame(int32_t pick, TilePosition position, bool clicked)
{
    if (m_firstFrame)
    {
        // An unavailable shoot item turns the first frame into kUnavailable, where only cancel is
        // handled.
        if (Menu().GetButtonState(kModeShoot) == 0)
            m_requestedState = kUnavailable;
        m_firstFrame = false;
    }
    if (ApplyRequestedState(false) != 0)
        return 1;
    Tile* tile = pick == kPickTile ? TileAt(position) : nullptr;
    switch (m_state)
    {
    case kNoCannon:
        if (clicked && tile != nullptr && CanPerformTileAction(Match(), tile, kActionFireCannon))
        {
            SubmitPlayerCommand(SharedPtr<GameEvent>(
                new SelectCannonEvent(tile->GetOwner(), static_cast<int32_t>(tile->GetIndex()))));
            m_requestedState = kCannonSelected;
            SetBusy();
            // Applied at once, with no deselect since the old state is kNoCannon, so the next
            // frame starts in ring view.
            ApplyRequestedState(false);
            return 2;
        }
        return CancelStep();
    case kCannonSelected:
    {
        const int32_t step =
            m_shownRange == kShowingRing ? RingStep(pick, tile, clicked) : ChainStep(pick, tile, clicked);
        // The step runs before the cancel test, so its commands go out even on a cancelling frame,
        // whose result is the cancel's.
        const int32_t cancel = CancelStep();
        return IsCancelInput() ? cancel : step;
    }
    case kUnavailable:
        return CancelStep();
    default:
        return 1;
    }
}

void CannonMode::ShowRange(uint32_t tileIndex, int32_t rangeKind)
{
    // Each range shown replaces the previous one.
    CancelShownRange();
    SubmitPlayerCommand(SharedPtr<GameEvent>(new RangeInfoEvent(static_cast<int32_t>(CurrentPlayerIndex()),
                                                                static_cast<int32_t>(tileIndex), rangeKind)));
}

int32_t CannonMode::RingStep(int32_t pick, Tile* tile, bool clicked)
{
    const Player& player = CurrentPlayer();
    const Tile* target = player.GetMoveTarget();
    if (target != nullptr && Match().IsInRangeSet(target->GetIndex()))
    {
        // The target lies in the ring: show the chain a shot there starts.
        ShowRange(target->GetIndex(), kRangeChain);
        m_shownRange = kShowingChain;
        return 2;
    }
    // The deselect for a click on empty space is sent by ApplyRequestedState next frame.
    if (pick == kPickNothing && clicked)
    {
        PlaySound("interface_cannonmode_deselect");
        m_requestedState = kNoCannon;
        return 2;
    }
    // The target is sent once per tile; when the action has set a target inside the ring, the next
    // frame shows its chain.
    if (tile == nullptr || tile == target)
        return 0;
    SubmitPlayerCommand(SharedPtr<GameEvent>(new SelectFireTargetEvent(
        static_cast<int32_t>(CurrentPlayerIndex()), static_cast<int32_t>(tile->GetIndex()), true)));
    SetBusy();
    return 2;
}

int32_t CannonMode::ChainStep(int32_t pick, Tile* tile, bool clicked)
{
    const Player& player = CurrentPlayer();
    const int32_t playerIndex = static_cast<int32_t>(CurrentPlayerIndex());
    const Tile* source = player.GetMoveSource();
    const Tile* target = player.GetMoveTarget();
    if (pick == kPickNothing)
    {
        SubmitPlayerCommand(SharedPtr<GameEvent>(new SelectFireTargetEvent(playerIndex, 0, false)));
    }
    else if (tile == nullptr)
    {
        return 0;
    }
    else if (tile == target)
    {
        // Only a click on the very target whose chain is shown fires.
        if (!clicked || source == nullptr)
            return 0;
        // The shown range is cancelled before the shot is queued.
        SubmitPlayerCommand(SharedPtr<GameEvent>(new CancelActionsEvent()));
        SubmitPlayerCommand(
            SharedPtr<GameEvent>(new FireShellEvent(playerIndex, static_cast<int32_t>(source->GetIndex()),
                                                    static_cast<int32_t>(target->GetIndex()))));
        SetBusy();
        PlaySound("interface_cannonmode_deselect");
        return SwitchInterfaceMode(kModeMove) ? 1 : 0;
    }
    else
    {
        // The pointer (clicked or not) is on another tile: re-target.
        SubmitPlayerCommand(SharedPtr<GameEvent>(
            new SelectFireTargetEvent(playerIndex, static_cast<int32_t>(tile->GetIndex()), true)));
    }
    // Retargeting and clearing both return to the ring around the cannon. Example: the pointer
    // leaves target A for tile B: B becomes the target, the ring is shown again, and once B lies
    // in it RingStep shows B's chain.
    SetBusy();
    if (source != nullptr)
        ShowRange(source->GetIndex(), kRangeFiringRing);
    m_shownRange = kShowingRing;
    return 2;
}
