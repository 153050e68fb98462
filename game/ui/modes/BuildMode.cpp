/*
 * Runs the five build modes. OnHover reads the mode's availability once per entry and shows a
 * hover range where the mode has one; OnFrame then hands the pointed tile to BuildStep. Counting
 * modes propose a count when the pointer reaches a new tile, and CountInput turns wheel, amount
 * keys and digits into count commands; a click on an allowed tile submits the build and requests
 * the move mode. SetBusy after each command stops the mode stepping until its actions have run.
 */
#include "game/ui/modes/BuildMode.h"

#include <algorithm>

#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/ShellBuildCountEvent.h"
#include "game/match/events/SoldierBuildCountEvent.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"
#include "game/ui/Hud.h"
#include "game/ui/input/InputController.h"
#include "game/ui/modes/CountKeys.h"

namespace
{
// The range shown for the tile under the pointer, by mode: a harvester's
// (4) and a cannon's (3); none for the others.
int32_t HoverRangeOf(int32_t modeId)
{
    // The result is passed to HoverRangeStep as its range kind; 0 makes OnHover skip the hover
    // range.
    switch (modeId)
    {
    case BuildMode::kModeHarvester:
        return 4;
    case BuildMode::kModeCannon:
        return 3;
    default:
        return 0;
    }
}
} // namespace

BuildMode::BuildMode(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services,
                     int32_t modeId)
    : InterfaceMode(context, table, services, modeId, false), m_hoverRange(HoverRangeOf(modeId))
{
}

void BuildMode::OnEnter()
{
    m_unavailable = false;
    m_firstFrame = true;
}

void BuildMode::OnLeave()
{
    CancelShownRange();
    HideIndicators();
}

void BuildMode::HideIndicators()
{
    Hud* hud = Services().hud;
    if (hud == nullptr)
        return;
    hud->SetBuildWalkerIndicatorVisible(false);
    hud->SetBuildAmmoIndicatorVisible(false);
}

int32_t BuildMode::OnHover(int32_t pick, TilePosition position, bool)
{
    // Read once per stay: an item unavailable on the first frame keeps BuildStep off until the
    // mode is left, so only cancel works.
    if (m_firstFrame)
    {
        m_unavailable = Menu().GetButtonState(static_cast<uint32_t>(GetModeId())) == 0;
        m_firstFrame = false;
    }
    CurrentPlayer().SetMoveSource(nullptr);
    if (m_hoverRange != 0)
        HoverRangeStep(pick, pick == kPickTile ? TileAt(position) : nullptr, m_hoverRange);
    return 0;
}

int32_t BuildMode::OnFrame(int32_t pick, TilePosition position, bool clicked)
{
    if (!m_unavailable)
    {
        const int32_t result = BuildStep(pick, pick == kPickTile ? TileAt(position) : nullptr, clicked);
        if (result != 0)
            return result;
    }
    if (IsCancelInput())
    {
        PlaySound("interface_generic_undo");
        return SwitchInterfaceMode(kModeMove) ? 1 : 0;
    }
    return 0;
}

int32_t BuildMode::BuildStep(int32_t pick, Tile* tile, bool clicked)
{
    const MatchFacade& match = Match();
    const uint32_t kind = static_cast<uint32_t>(GetModeId());
    const Player& player = CurrentPlayer();
    if (tile != nullptr)
    {
        const bool allowed = CanPerformTileAction(match, tile, kind);
        // Step sends the focus command for a new tile after OnHover, so a counting mode's first
        // frame on an allowed tile returns 2 here, before the click test: a click then only
        // proposes the count.
        if (IsCounting() && player.GetFocusTile() != tile)
        {
            if (allowed)
            {
                // A new tile: propose the count chosen before, as far as
                // this tile takes it, silently.
                const uint32_t count = std::max<uint32_t>(GetCount(), 1);
                // Example: a count of 5 chosen before, on a tile that takes 3, proposes min(3, 5)
                // = 3; a stored 0 is raised to 1 first. A half-typed two-digit count is dropped
                // with the old tile.
                SubmitCount(std::min(MaxCount(*tile), count), true, false);
                m_twoDigitEntry = false;
                return 2;
            }
            // A disallowed tile only hides the indicators and falls through to the focus tile's
            // count input below.
            HideIndicators();
        }
        if (clicked && allowed)
        {
            Submit(tile->GetIndex());
            return SwitchInterfaceMode(kModeMove) ? 1 : 0;
        }
    }
    else if (pick == kPickNothing)
    {
        HideIndicators();
        return 2;
    }
    const Tile* focus = player.GetFocusTile();
    // Count input goes to the player's focus tile, not the pointed one, and only where the action
    // is allowed there.
    if (IsCounting() && focus != nullptr && CanPerformTileAction(match, focus, kind) && CountInput(*focus))
        return 2;
    return 0;
}

bool BuildMode::CountInput(const Tile& focus)
{
    const uint32_t max = MaxCount(focus);
    const uint32_t n = GetCount();
    // single is false exactly for a count of 1 and for the maximum.
    const auto single = [max](uint32_t count) { return count != 1 && count != max; };
    const InputController& input = *Services().input;

    int32_t step = 0;
    if (ReadAmountStep(input, step))
    {
        if (max >= 2)
        {
            // Example: count 3, wheel -5, maximum 10 gives clamp(-2, 1, 10) = 1. A step down at 1,
            // or a tile taking fewer than two, sends nothing and goes on to the digits.
            const uint32_t count =
                static_cast<uint32_t>(std::clamp(static_cast<int64_t>(n) + step, int64_t{1}, int64_t{max}));
            if (!(count == 1 && n == 1))
            {
                SubmitCount(count, single(count), true);
                return true;
            }
        }
    }
    else if (Pressed(InputAction::MouseMiddle) || Pressed(InputAction::AmountMaximum))
    {
        if (max > 1 && n != max)
        {
            SubmitCount(max, false, true);
            return true;
        }
    }
    else if (Pressed(InputAction::AmountMinimum))
    {
        if (max > 0 && n != 1)
        {
            SubmitCount(1, false, true);
            return true;
        }
    }

    uint32_t digit = 0;
    uint32_t count = 0;
    if (!m_twoDigitEntry)
    {
        // A first digit must be 1 to 9 and is sent at once; a maximum above 9 also opens two-digit
        // entry. Example, maximum 12: 1 sends 1, then 5 sends min(15, 12) = 12.
        if (!ReadDigit(input, 1, digit))
            return false;
        if (max > 9)
        {
            m_twoDigitEntry = true;
            m_firstDigit = digit;
        }
        count = std::min(digit, max);
    }
    else
    {
        if (!ReadDigit(input, 0, digit))
            return false;
        m_twoDigitEntry = false;
        count = std::min(m_firstDigit * 10 + digit, max);
    }
    // An unchanged count sends nothing, though a first digit still leaves two-digit entry open.
    if (count == n)
        return false;
    SubmitCount(count, single(count), true);
    return true;
}

void BuildMode::Submit(uint32_t tileIndex)
{
    const int32_t player = static_cast<int32_t>(CurrentPlayerIndex());
    const int32_t tile = static_cast<int32_t>(tileIndex);
    GameEvent* event = nullptr;
    // Only soldiers and shells carry a count; any mode id other than 1, 3, 4 and 5 builds shells,
    // with an event that takes no player index.
    switch (GetModeId())
    {
    case kModeHarvester:
        event = new BuildHarvesterEvent(player, tile);
        break;
    case kModeCannon:
        event = new BuildCannonEvent(player, tile);
        break;
    case kModeBarracks:
        event = new BuildBarrackEvent(player, tile);
        break;
    case kModeSoldiers:
        event = new BuildSoldierEvent(player, tile, static_cast<int32_t>(GetCount()));
        break;
    default:
        event = new BuildShellEvent(tile, static_cast<int32_t>(GetCount()));
        break;
    }
    SubmitPlayerCommand(SharedPtr<GameEvent>(event));
}

// Placing modes build one; the counting modes read the count the player holds, written by earlier
// count commands.
uint32_t BuildMode::GetCount() const
{
    const Player& player = CurrentPlayer();
    switch (GetModeId())
    {
    case kModeSoldiers:
        return player.GetSoldiersToBuildClamped();
    case kModeShells:
        return player.GetShellsToBuildClamped();
    default:
        return 1;
    }
}

uint32_t BuildMode::MaxCount(const Tile& tile) const
{
    switch (GetModeId())
    {
    case kModeSoldiers:
        return MaxSoldiersToBuild(CurrentPlayer(), &tile);
    case kModeShells:
        return MaxShellsToBuild(CurrentPlayer(), &tile);
    default:
        return 0;
    }
}

void BuildMode::SubmitCount(uint32_t count, bool single, bool sound)
{
    const int32_t player = static_cast<int32_t>(CurrentPlayerIndex());
    if (GetModeId() == kModeSoldiers)
        SubmitPlayerCommand(SharedPtr<GameEvent>(
            new SoldierBuildCountEvent(player, static_cast<int32_t>(count), single, sound)));
    else if (GetModeId() == kModeShells)
        SubmitPlayerCommand(SharedPtr<GameEvent>(
            new ShellBuildCountEvent(player, static_cast<int32_t>(count), single, sound)));
    SetBusy();
}
