/*
 * Runs a small state machine over the selection of walkers. OnFrame compares the current state
 * with a requested one; when they differ it spends that frame applying the change, deselecting
 * first if walkers were selected, and otherwise it handles the current state. Selection, target
 * and count are only read from the player, and every change goes out as a submitted command.
 * SelectedStep handles pointing and clicking, CountInput and OnHudButton choose the amount, and
 * m_twoDigitEntry carries a pending first digit 1 into the next key press.
 */
#include "game/ui/modes/WalkerMoveMode.h"

#include <algorithm>

#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/DeselectUnitsEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"
#include "game/match/turns/TileRangeSet.h"
#include "game/ui/input/InputController.h"
#include "game/ui/modes/CountKeys.h"

namespace
{
constexpr int32_t kMaxWalkersOnTile = 16;

// A missing tile gives id 0, the same id that is sent with false when the target is cleared.
int32_t TileId(const Tile* tile)
{
    return tile != nullptr ? static_cast<int32_t>(tile->GetIndex()) : 0;
}
} // namespace

void WalkerMoveMode::OnEnter()
{
    m_state = kNothingSelected;
    m_requestedState = kNothingSelected;
    m_firstFrame = true;
}

void WalkerMoveMode::ApplyRequestedState()
{
    m_state = m_requestedState;
    // With walkers selected the cancel key ends the selection instead of
    // opening the pause menu.
    if (m_state == kSelected)
        SetPauseCheck(false);
}

// Undoes a selection by submitting a deselect and a cleared target and dropping the shown range.
// It turns the pause check back on, which ApplyRequestedState turned off on entering kSelected.
// Only OnLeave passes defer as true.
void WalkerMoveMode::Deselect(bool defer)
{
    const int32_t player = static_cast<int32_t>(CurrentPlayerIndex());
    SubmitPlayerCommand(SharedPtr<GameEvent>(new DeselectUnitsEvent(player, false)));
    SubmitPlayerCommand(SharedPtr<GameEvent>(new SelectMoveTargetEvent(player, 0, false)));
    CancelShownRange();
    SetBusy();
    if (defer)
        DeferSwitch();
    SetPauseCheck(true);
}

void WalkerMoveMode::OnLeave()
{
    // With kLeft both requested and applied, later OnFrame calls find the states equal and fall to
    // the default branch, returning 2, until OnEnter resets both.
    m_requestedState = kLeft;
    if (m_state == kSelected)
        Deselect(true);
    ApplyRequestedState();
}

int32_t WalkerMoveMode::OnFrame(int32_t pick, TilePosition position, bool clicked)
{
    if (m_firstFrame)
    {
        // Checked once per entry. A zero button state for this mode requests kUnavailable, which
        // the change branch below applies on this same frame, returning 1. Every later frame in
        // that state also returns 1.
        if (Menu().GetButtonState(kModeMove) == 0)
            m_requestedState = kUnavailable;
        m_firstFrame = false;
    }
    // Requests made during a frame are applied on the next one. Example: a click on a target sets
    // kNothingSelected in SelectedStep, and the following frame deselects and applies it,
    // returning 1.
    if (m_state != m_requestedState)
    {
        if (m_state == kSelected)
            Deselect(false);
        ApplyRequestedState();
        return 1;
    }
    Tile* tile = pick == kPickTile ? TileAt(position) : nullptr;
    switch (m_state)
    {
    case kNothingSelected:
        // A click selects only where the rules allow moving soldiers from that tile, and the
        // select command names the tile's owner.
        if (clicked && tile != nullptr && CanPerformTileAction(Match(), tile, kActionMoveSoldiers))
        {
            SubmitPlayerCommand(SharedPtr<GameEvent>(new SelectUnitsEvent(tile->GetOwner(), TileId(tile))));
            m_requestedState = kSelected;
            SetBusy();
            // Applied at once, unlike other changes, because nothing needs undoing first. Applying
            // kSelected also turns the pause check off.
            ApplyRequestedState();
            return 1;
        }
        return 0;
    case kSelected:
        return SelectedStep(pick, tile, clicked);
    case kUnavailable:
        return 1;
    default:
        return 2;
    }
}

int32_t WalkerMoveMode::SelectedStep(int32_t pick, Tile* tile, bool clicked)
{
    const MatchFacade& match = Match();
    Player& player = CurrentPlayer();
    const uint32_t playerIndex = CurrentPlayerIndex();
    const Tile* source = player.GetMoveSource();
    // Any click on a tile ends the selection. A move is ordered only if a target with a nonzero
    // count is set, the rules allow that count, and the target has an entry in the match's range
    // set. An entry of kRangeTaxi makes the move go by taxi.
    if (tile != nullptr && clicked)
    {
        const Tile* target = player.GetMoveTarget();
        const uint32_t count = player.GetMoveCount();
        const TileRangeSet* range = match.GetRangeSet();
        const uint32_t* entry =
            target != nullptr && range != nullptr ? range->Find(target->GetIndex()) : nullptr;
        if (target != nullptr && count != 0 && CanMoveSoldiers(playerIndex, source, target, count) &&
            entry != nullptr)
        {
            SubmitPlayerCommand(SharedPtr<GameEvent>(new CancelActionsEvent()));
            SubmitPlayerCommand(SharedPtr<GameEvent>(
                new MoveUnitsEvent(static_cast<int32_t>(playerIndex), *entry == kRangeTaxi)));
            SetBusy();
        }
        PlaySound("interface_cannonmode_deselect");
        m_requestedState = kNothingSelected;
        return 2;
    }
    // The count marks stand over the board beside the target: while the
    // pointer is on them the target holds, else reaching for a mark would
    // move the target (and the marks with it) to the tile under the mark.
    const bool aiming = !IsPointerOverHud();
    if (tile != nullptr && aiming)
    {
        if (player.GetMoveTarget() != tile)
        {
            SubmitPlayerCommand(SharedPtr<GameEvent>(
                new SelectMoveTargetEvent(static_cast<int32_t>(playerIndex), TileId(tile), true)));
            const TileRangeSet* range = match.GetRangeSet();
            const uint32_t* entry = range != nullptr ? range->Find(tile->GetIndex()) : nullptr;
            // Only a taxi gets there: everything that may move goes, silently.
            if (entry != nullptr && *entry == kRangeTaxi)
                SubmitPlayerCommand(SharedPtr<GameEvent>(new SoldierCountEvent(
                    static_cast<int32_t>(playerIndex),
                    static_cast<int32_t>(MovableSoldiers(playerIndex, source, tile)), true, false)));
            // A new target drops a half-typed two-digit count, so a pending 1 does not carry over
            // to another tile.
            m_twoDigitEntry = false;
            SetBusy();
            return 2;
        }
    }
    else if (pick == kPickNothing && aiming)
    {
        // Clicking empty space ends the selection, while merely pointing at it clears the target
        // if one is set.
        if (clicked)
        {
            PlaySound("interface_cannonmode_deselect");
            m_requestedState = kNothingSelected;
            return 2;
        }
        if (player.HasMoveTarget())
        {
            SubmitPlayerCommand(
                SharedPtr<GameEvent>(new SelectMoveTargetEvent(static_cast<int32_t>(playerIndex), 0, false)));
            SetBusy();
            return 2;
        }
    }
    // Count input applies only with a target set. It is checked before the cancel key, so a frame
    // that changes the count ignores cancel.
    if (player.HasMoveTarget() && CountInput())
        return 2;
    if (IsCancelInput())
    {
        PlaySound("interface_generic_undo");
        m_requestedState = kNothingSelected;
        return 2;
    }
    return 0;
}

void WalkerMoveMode::SubmitCount(uint32_t count, bool single)
{
    SubmitPlayerCommand(SharedPtr<GameEvent>(new SoldierCountEvent(
        static_cast<int32_t>(CurrentPlayerIndex()), static_cast<int32_t>(count), single, true)));
    SetBusy();
}

bool WalkerMoveMode::CountInput()
{
    const Player& player = CurrentPlayer();
    const uint32_t playerIndex = CurrentPlayerIndex();
    const Tile* source = player.GetMoveSource();
    const Tile* target = player.GetMoveTarget();
    const uint32_t max = MovableSoldiers(playerIndex, source, target);
    const uint32_t n = player.GetMoveCount();
    // single is true for any count that is neither 1 nor the maximum. With max 5, counts 2 to 4
    // are single.
    const auto single = [max](uint32_t count) { return count != 1 && count != max; };

    int32_t step = 0;
    if (ReadAmountStep(*Services().input, step))
    {
        // Steps add to the current count, which is clamped to 1..16 before the rules check.
        // Example: n 3, step +1 and max 5 give 4, submitted as single. At n 1 a step down clamps
        // back to 1 and is ignored, and with fewer than two movable soldiers steps do nothing.
        const uint32_t count =
            static_cast<uint32_t>(std::clamp(static_cast<int32_t>(n) + step, 1, kMaxWalkersOnTile));
        if (max >= 2 && CanMoveSoldiers(playerIndex, source, target, count) && !(n == 1 && count == 1))
        {
            SubmitCount(count, single(count));
            return true;
        }
    }
    else if (Pressed(InputAction::MouseMiddle) || Pressed(InputAction::AmountMaximum))
    {
        // The maximum and minimum keys submit with single false, and only when the count would
        // change; the minimum also needs an active soldier on the source.
        if (max > 1 && n != max)
        {
            SubmitCount(max, false);
            return true;
        }
    }
    else if (Pressed(InputAction::AmountMinimum))
    {
        if (source != nullptr && source->GetActiveSoldiers() > 0 && n != 1)
        {
            SubmitCount(1, false);
            return true;
        }
    }

    // Digits are read whenever none of the branches above submitted. Example: with 14 active on
    // the source and max 14, the digit 1 submits 1 (if n differs) and arms two-digit entry. A
    // following 3 then submits min(10 + 3, 14) = 13.
    uint32_t digit = 0;
    if (!m_twoDigitEntry)
    {
        if (!ReadDigit(*Services().input, 1, digit))
            return false;
        const uint32_t count = std::min(digit, max);
        // The flag is set before the equal-count check, so a 1 that changes nothing still waits
        // for a second digit.
        if (digit == 1 && source != nullptr && source->GetActiveSoldiers() > 9)
            m_twoDigitEntry = true;
        if (count == n || !CanMoveSoldiers(playerIndex, source, target, count))
            return false;
        SubmitCount(count, single(count));
        return true;
    }
    if (!ReadDigit(*Services().input, 0, digit))
        return false;
    // The second digit always ends two-digit entry, even when the resulting count is rejected.
    m_twoDigitEntry = false;
    const uint32_t count = std::min(10 + digit, max);
    if (count == n || !CanMoveSoldiers(playerIndex, source, target, count))
        return false;
    SubmitCount(count, single(count));
    return true;
}

void WalkerMoveMode::OnHudButton(const String& buttonName)
{
    const Player& player = CurrentPlayer();
    // The amount buttons act only with a target set, and a rejected change plays the cannot sound
    // instead.
    if (!player.HasMoveTarget())
        return;
    const uint32_t playerIndex = CurrentPlayerIndex();
    const Tile* source = player.GetMoveSource();
    const Tile* target = player.GetMoveTarget();
    const uint32_t n = player.GetMoveCount();
    if (buttonName == "btnMoveAmountDecrease")
    {
        if (n > 1 && CanMoveSoldiers(playerIndex, source, target, n - 1))
            SubmitCount(n - 1, n - 1 != 1);
        else
            PlaySound("interface_generic_cannot");
    }
    else if (buttonName == "btnMoveAmountIncrease")
    {
        // An increase is single unless it reaches the maximum, and a decrease is single unless it
        // reaches 1, matching the single lambda in CountInput.
        if (CanMoveSoldiers(playerIndex, source, target, n + 1))
            SubmitCount(n + 1, n + 1 != MovableSoldiers(playerIndex, source, target));
        else
            PlaySound("interface_generic_cannot");
    }
}
