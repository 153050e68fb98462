/*
 * Runs the developer menu during a match as an interface state. The constructor builds one list
 * row per kRows entry. Enter matches the rows to the match's timer and focused tile, relabels them
 * and hands the list to the match as its debug page. Update turns input into actions: Activate
 * either queues game events through SubmitPlayerCommand or toggles settings and views directly,
 * and Left and Right step the choices of rows that have them. Events sent through Queue close the
 * page and set m_refreshPending, so a later Update calls Enter again to rebuild the rows after the
 * event has played.
 */
#include "game/devtools/DebugMenu.h"

#include "Core/Format.h"
#include "Core/TextConversions.h"
#include "game/devtools/DeveloperSettings.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/DebugBuildBarrackEvent.h"
#include "game/match/events/DebugBuildCannonEvent.h"
#include "game/match/events/DebugBuildHarvesterEvent.h"
#include "game/match/events/DebugDropTileEvent.h"
#include "game/match/events/DebugMenuNextEvent.h"
#include "game/match/events/DebugMenuPreviousEvent.h"
#include "game/match/events/DebugRaiseTileEvent.h"
#include "game/match/events/DebugRemoveBarrackEvent.h"
#include "game/match/events/DebugRemoveCannonEvent.h"
#include "game/match/events/DebugRemoveHarvesterEvent.h"
#include "game/match/events/DebugSetCreditsEvent.h"
#include "game/match/events/DebugSetDestructibleEvent.h"
#include "game/match/events/DebugSetOwnerEvent.h"
#include "game/match/events/DebugSetShellsEvent.h"
#include "game/match/events/DebugSetSoldiersEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/events/TurnTimerControlEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"
#include "game/ui/modes/ModeView.h"

namespace
{
// Add credits raises the current player's credits by this amount; remove credits lowers them by
// it, never below 0.
constexpr int32_t kCreditStep = 20;
// The effect a tile dropped from the menu cracks with, as a shell's impact.
constexpr int32_t kCrackEffect = 22;
// Passed to UpdateCameraControl on every Update while the menu is up.
constexpr uint32_t kCameraControl = 3;
// Written as the played count into every rating record of every player by the ranked-matches row.
constexpr uint32_t kRankedMatchesPlayed = 100;
// The number of kThemeNames entries; the theme row cycles modulo this.
constexpr uint32_t kThemeCount = 4;

// One kRows entry: the starting label, and whether the row starts enabled and visible.
struct RowText
{
    const char* label;
    bool enabled;
    bool visible;
};

// The rows as built: label, enabled, visible. Labels that depend on state
// are set by Relabel.
const RowText kRows[DebugMenu::kRowCount] = {
    {"Run turn timer", true, false},
    {"Stop turn timer", true, true},
    {"Reset turn timer", true, true},
    {"Make tile destructible", false, false},
    {"Make tile indestructible", false, false},
    {"Drop focussed tile", true, true},
    {"Raise focussed tile", true, true},
    {"Kill player: {0}", true, true},
    {"Kill all other players", true, true},
    {"Set ranked matches played to 100 for all players.", true, true},
    {"Remove all achievements", true, true},
    {"Set focussed tile owner: {0}", true, true},
    {"Add player credits", true, true},
    {"Remove player credits", true, true},
    {"Build active barrack", true, true},
    {"Remove barrack", true, true},
    {"Build active cannon", true, true},
    {"Remove cannon", true, true},
    {"Build active harvester", true, true},
    {"Remove harvester", true, true},
    {"Add soldier", false, false},
    {"Remove soldier", false, false},
    {"Add shell", false, false},
    {"Remove shell", false, false},
    {"", true, true},
    {"Exit level", true, true},
    {"Show remaining tiles left", true, true},
    {"", true, true},
    {"", true, true},
    {"", true, true},
    {"", true, true},
    {"", true, true},
    {"", true, true},
    {"", true, true},
    {"Unlock selected achievement", true, true},
};

// Indexed by the stored theme; Relabel shows "Default" for any value of 4 or more.
const char* const kThemeNames[kThemeCount] = {"Default", "Grass", "Snow", "Rock"};

// Values 0 to 3 index the table; anything else, including the -1 Relabel passes when there is no
// current player, reads "n/a".
const char* AiDifficultyText(int32_t difficulty)
{
    static const char* const kTexts[] = {"beginner", "skilled", "expert", "human"};
    return difficulty >= 0 && difficulty < 4 ? kTexts[difficulty] : "n/a";
}

// Fills the {0} placeholder, so "Kill player: {0}" with 7 gives "Kill player: 7".
String Labelled(const char* pattern, uint32_t value)
{
    return String((Format(pattern) << value).CStr());
}

String Joined(const char* left, const String& right)
{
    String text(left);
    text.Append(right);
    return text;
}
} // namespace

// Each row's id is its index in kRows, so the row ids this class switches on must follow the
// table's order.
DebugMenu::DebugMenu(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services,
                     DeveloperSettings& settings)
    : InterfaceState(context, table), m_services(services), m_settings(settings),
      m_list(MakeShared<DebugMenuList>(String("Debug")))
{
    for (int32_t id = 0; id < kRowCount; ++id)
        m_list->AddRow(
            MakeShared<DebugMenuRow>(String(kRows[id].label), id, kRows[id].enabled, kRows[id].visible));
    Relabel();
    m_list->SelectFirst();
}

bool DebugMenu::IsSelected(int32_t id) const
{
    // With no row selected, no id counts as selected.
    return m_list->GetSelected() != nullptr && m_list->GetSelected()->GetId() == id;
}

void DebugMenu::SetRow(int32_t id, bool enabled, bool visible)
{
    RowAt(id).SetEnabled(enabled);
    RowAt(id).SetVisible(visible);
}

// For a pair of rows where exactly one may show. If the cursor sat on the row being hidden, it
// moves to the shown one, so it never rests on a hidden row.
void DebugMenu::ShowOneOf(int32_t shown, int32_t hidden)
{
    SetRow(shown, true, true);
    SetRow(hidden, false, false);
    if (IsSelected(hidden))
        m_list->Select(&RowAt(shown));
}

// Null when there is no match, no current player, or no focused tile.
Tile* DebugMenu::FocusedTile() const
{
    MatchFacade* match = GetContext().GetMatch();
    Player* player = match != nullptr ? match->GetPlayer(match->GetCurrentPlayer()) : nullptr;
    return player != nullptr ? player->GetFocusTile() : nullptr;
}

// Maps a player position to that player's id, or 0 with no player there. The match must exist,
// because it is dereferenced.
uint32_t DebugMenu::PlayerId(uint32_t position) const
{
    const Player* player = GetContext().GetMatch()->GetPlayer(position);
    return player != nullptr ? static_cast<uint32_t>(player->GetId()) : 0u;
}

void DebugMenu::Enter()
{
    // Cleared first, so an Enter called from Update's refresh does not trigger another one.
    m_refreshPending = false;
    MatchFacade* match = GetContext().GetMatch();
    // Without a match, the rows are left as they were and no page is shown.
    if (match == nullptr)
        return;
    // A paused timer offers "Run", and a running one offers "Stop".
    if (match->IsTurnTimerPaused())
        ShowOneOf(kRunTimer, kStopTimer);
    else
        ShowOneOf(kStopTimer, kRunTimer);

    if (const Tile* tile = FocusedTile())
    {
        RefreshTileRows(*tile);
    }
    else
    {
        // With no focused tile, every row that acts on a tile is disabled; by table order, the
        // range also covers the soldier and shell rows.
        for (int32_t id : {kMakeDestructible, kMakeIndestructible, kDropTile, kRaiseTile, kSetOwner})
            RowAt(id).SetEnabled(false);
        for (int32_t id = kBuildBarrack; id <= kRemoveShell; ++id)
            RowAt(id).SetEnabled(false);
    }
    Relabel();
    match->SetDebugPage(m_list);
    m_list->SetChanged(true);
}

void DebugMenu::RefreshTileRows(const Tile& tile)
{
    // Read before the enable states change, so the cursor can be moved off the raise row if it
    // becomes disabled.
    const bool raiseWasSelected = IsSelected(kRaiseTile);
    tile.IsDestructible() ? ShowOneOf(kMakeIndestructible, kMakeDestructible)
                          : ShowOneOf(kMakeDestructible, kMakeIndestructible);
    tile.HasBarrack() ? ShowOneOf(kRemoveBarrack, kBuildBarrack) : ShowOneOf(kBuildBarrack, kRemoveBarrack);
    tile.HasCannon() ? ShowOneOf(kRemoveCannon, kBuildCannon) : ShowOneOf(kBuildCannon, kRemoveCannon);
    tile.HasHarvester() ? ShowOneOf(kRemoveHarvester, kBuildHarvester)
                        : ShowOneOf(kBuildHarvester, kRemoveHarvester);

    const bool present = tile.GetState() == kTileStatePresent;
    RowAt(kDropTile).SetEnabled(present);
    RowAt(kRaiseTile)
        .SetEnabled(present && tile.GetLayers() < static_cast<uint32_t>(TileProperties::GetMaximumLayers()));
    RowAt(kSetOwner).SetEnabled(present);
    // A building can be made only on an owned tile.
    RowAt(kBuildBarrack).SetEnabled(!tile.HasBarrack() && tile.IsOwned());
    RowAt(kBuildCannon).SetEnabled(!tile.HasCannon() && tile.IsOwned());
    RowAt(kBuildHarvester).SetEnabled(!tile.HasHarvester() && tile.IsOwned());
    // The cursor jumps to the first row rather than staying on a disabled raise row.
    if (raiseWasSelected && !RowAt(kRaiseTile).IsEnabled())
        m_list->SelectFirst();

    MatchFacade& match = *GetContext().GetMatch();
    // The kill choice moves off an eliminated player.
    if (IsPlayerEliminated(match, m_killChoice))
        StepKillChoice(1);
    // The owner choice moves off the tile's present owner, so setting it always changes something.
    if (tile.IsOwned() && tile.GetOwner() == static_cast<int32_t>(PlayerId(m_ownerChoice)))
        StepOwnerChoice(1);

    const bool canAddSoldier =
        tile.GetTotalSoldiers() < static_cast<uint32_t>(TileProperties::GetMaximumSoldiers());
    const bool hasSoldiers = tile.GetTotalSoldiers() > 0;
    // Each soldier row is shown and enabled only while its action is possible, and the cursor
    // moves to the other row when its row disappears.
    SetRow(kAddSoldier, canAddSoldier, canAddSoldier);
    SetRow(kRemoveSoldier, hasSoldiers, hasSoldiers);
    if (!canAddSoldier && IsSelected(kAddSoldier))
        m_list->Select(&RowAt(kRemoveSoldier));
    if (!hasSoldiers && IsSelected(kRemoveSoldier))
        m_list->Select(&RowAt(kAddSoldier));

    // Shell rows only make sense on a cannon tile; without one they are disabled and their
    // visibility is left unchanged.
    if (!tile.HasCannon())
    {
        RowAt(kAddShell).SetEnabled(false);
        RowAt(kRemoveShell).SetEnabled(false);
        return;
    }
    const bool canAddShell =
        tile.GetTotalShells() < static_cast<uint32_t>(CannonProperties::GetMaximumShells());
    const bool hasShells = tile.GetTotalShells() > 0;
    // With a cannon, both shell rows are enabled, and only their visibility follows whether a
    // shell can be added or removed.
    SetRow(kAddShell, true, canAddShell);
    SetRow(kRemoveShell, true, hasShells);
    if (!canAddShell && IsSelected(kAddShell))
        m_list->Select(&RowAt(kRemoveShell));
    if (!hasShells && IsSelected(kRemoveShell))
        m_list->Select(&RowAt(kAddShell));
}

void DebugMenu::Relabel()
{
    const bool aiControlled = m_services.input != nullptr && m_services.input->IsAiControlled();
    MatchFacade* match = GetContext().GetMatch();
    const Player* current = match != nullptr ? match->GetPlayer(match->GetCurrentPlayer()) : nullptr;
    String computer(aiControlled ? "Put Zevadi Virev to sleep" : "Wake Zevadi Virev");
    computer.Append(" (Level: ");
    computer.Append(AiDifficultyText(current != nullptr ? current->GetAiDifficulty() : -1));
    computer.Append(")");
    RowAt(kComputerControl).SetLabel(computer);

    // The player rows are relabelled only with a match, since PlayerId dereferences it.
    if (match != nullptr)
    {
        RowAt(kKillPlayer).SetLabel(Labelled("Kill player: {0}", PlayerId(m_killChoice)));
        RowAt(kSetOwner).SetLabel(Labelled("Set focussed tile owner: {0}", PlayerId(m_ownerChoice)));
    }
    const WorldView* world = GetContext().GetWorldView();
    const bool tilesShown = world != nullptr && world->IsTileCountVisible();
    RowAt(kRemainingTiles)
        .SetLabel(String(tilesShown ? "Hide remaing tiles left" : "Show remaining tiles left"));
    RowAt(kRemoteLogging)
        .SetLabel(
            String(m_settings.IsRemoteLoggingEnabled() ? "Disable remote logging" : "Enable remote logging"));
    RowAt(kRemoteLogHost).SetLabel(Joined("Remote logging IP: ", m_settings.GetRemoteLogHost()));
    RowAt(kAiPauses).SetLabel(
        String(GetContext().GetComputerPauses() ? "Disable AI pauses" : "Enable AI pauses"));
    const bool fps = m_services.view != nullptr && m_services.view->IsFpsVisible();
    RowAt(kFrameCounting).SetLabel(String(fps ? "Disable frame counting" : "Enable frame counting"));
    const uint32_t theme = m_settings.GetVisualTheme();
    // Theme 2, for example, reads "Set visual theme: Snow (level restart needed)".
    String themeLabel = Joined("Set visual theme: ", String(kThemeNames[theme < kThemeCount ? theme : 0]));
    themeLabel.Append(" (level restart needed)");
    RowAt(kVisualTheme).SetLabel(themeLabel);
    const bool collisionShown = world != nullptr && world->IsCollisionDebugVisible();
    RowAt(kCollisionWorld)
        .SetLabel(String(collisionShown ? "Disable draw collision world" : "Enable draw collision world"));
    RowAt(kAchievementChoice)
        .SetLabel(Joined("Achievement to unlock: ", m_settings.GetTrophyName(m_achievementIndex)));
    m_list->SetChanged(true);
}

void DebugMenu::Update()
{
    // Camera control runs every frame, even on a frame that only refreshes.
    if (m_services.view != nullptr)
        m_services.view->UpdateCameraControl(kCameraControl);
    // This frame's input is ignored while Enter rebuilds the rows and reopens the page after the
    // queued event.
    if (m_refreshPending)
    {
        Enter();
        return;
    }
    const InputController* input = m_services.input;
    DebugMenuRow* selected = m_list->GetSelected();
    if (input == nullptr || selected == nullptr)
        return;
    // An unselectable row maps to -1, so only Up, Down, Back and close act on it.
    const int32_t id = selected->IsSelectable() ? selected->GetId() : -1;
    // At most one action per frame, the first match in this order wins. A press steps a choice
    // once, and holding Left or Right repeats the step only on the host row.
    if (input->IsActionPressed(InputAction::Activate))
    {
        if (id >= 0)
            Activate(id);
    }
    else if (input->IsActionPressed(InputAction::Left))
    {
        if (id >= 0)
            PreviousChoice(id);
    }
    else if (input->IsActionHeld(InputAction::Left))
    {
        if (id == kRemoteLogHost)
            StepHostRow(-1);
    }
    else if (input->IsActionPressed(InputAction::Right))
    {
        if (id >= 0)
            NextChoice(id);
    }
    else if (input->IsActionHeld(InputAction::Right))
    {
        if (id == kRemoteLogHost)
            StepHostRow(1);
    }
    else if (input->IsActionPressed(InputAction::Up))
    {
        // The cursor moves in turn with the other queued events.
        SubmitPlayerCommand(MakeShared<DebugMenuPreviousEvent>());
        // The cursor move is queued like a game event, and the state stays busy until it has
        // played.
        SetBusy();
    }
    else if (input->IsActionPressed(InputAction::Down))
    {
        SubmitPlayerCommand(MakeShared<DebugMenuNextEvent>());
        SetBusy();
    }
    else if (input->IsActionPressed(InputAction::Back) || input->IsActionPressed(InputAction::DebugClose))
    {
        RequestMode(0);
    }
}

void DebugMenu::Leave()
{
    MatchFacade* match = GetContext().GetMatch();
    // Closes the page only if it is open, since RequestRefresh may already have closed it.
    if (match != nullptr && match->IsDebugPageOpen())
        match->CloseDebugPage();
}

void DebugMenu::Queue(const SharedPtr<GameEvent>& event)
{
    SubmitPlayerCommand(event);
    RequestRefresh();
}

void DebugMenu::RequestRefresh()
{
    // The page is hidden while the event's action plays; the table is busy
    // until the current player's actions are done, and the next frame then
    // builds the rows again.
    m_refreshPending = true;
    // Expects a match to exist.
    GetContext().GetMatch()->CloseDebugPage();
    SetBusy();
}

void DebugMenu::Activate(int32_t id)
{
    MatchFacade& match = *GetContext().GetMatch();
    const uint32_t current = match.GetCurrentPlayer();
    Player* player = match.GetPlayer(current);
    const Tile* tile = FocusedTile();
    // At is 0 with no tile, but every row that uses it returns early below in that case.
    const uint32_t at = tile != nullptr ? tile->GetIndex() : 0u;
    // By id order, these are the destructible, drop and raise rows, the owner row, and the build,
    // remove, soldier and shell rows.
    const bool tileRow = (id >= kMakeDestructible && id <= kRaiseTile) || id == kSetOwner ||
                         (id >= kBuildBarrack && id <= kRemoveShell);
    if (tileRow && tile == nullptr)
        return;
    switch (id)
    {
    case kRunTimer:
    case kStopTimer:
    case kResetTimer:
        // The timer event receives the row id itself, whether run, stop or reset.
        Queue(MakeShared<TurnTimerControlEvent>(id));
        break;
    case kMakeDestructible:
    case kMakeIndestructible:
        Queue(MakeShared<DebugSetDestructibleEvent>(at, id == kMakeDestructible));
        break;
    case kDropTile:
        Queue(MakeShared<TileCrackEvent>(at, false, 0.0f, kCrackEffect));
        break;
    case kRaiseTile:
        Queue(MakeShared<DebugRaiseTileEvent>(at));
        break;
    case kKillPlayer:
        Queue(MakeShared<DebugDropTileEvent>(PlayerId(m_killChoice)));
        break;
    // One event per player is submitted with no refresh each, then a single refresh follows for
    // all of them.
    case kKillOthers:
        for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
        {
            if (PlayerId(i) != current && !IsPlayerEliminated(match, i))
                SubmitPlayerCommand(MakeShared<DebugDropTileEvent>(PlayerId(i)));
        }
        RequestRefresh();
        break;
    case kRankedMatchesPlayed:
        for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
        {
            Player* each = match.GetPlayer(i);
            // The record set is copied, each record rebuilt with its rating and percent kept, then
            // written back to the player.
            RatingRecordSet records = each->GetRatingRecord();
            for (uint32_t r = 0; r < RatingRecordSet::kRecordCount; ++r)
            {
                const RatingRecord record = records.Get(r);
                records.Set(r, RatingRecord(record.GetRating(), record.GetPercent(), kRankedMatchesPlayed));
            }
            each->SetRatingRecord(records);
        }
        break;
    case kRemoveAchievements:
        m_settings.ClearAchievements();
        break;
    case kSetOwner:
        Queue(MakeShared<DebugSetOwnerEvent>(PlayerId(m_ownerChoice), at));
        break;
    case kAddCredits:
        // For example, 35 credits become 55.
        Queue(MakeShared<DebugSetCreditsEvent>(current, player->GetCredits() + kCreditStep));
        break;
    case kRemoveCredits:
        // With 50 credits the event sets 30, and with 15 it sets 0; at 0 credits nothing is
        // queued.
        if (player->GetCredits() > 0)
        {
            const int32_t left = player->GetCredits() - kCreditStep;
            Queue(MakeShared<DebugSetCreditsEvent>(current, left > 0 ? left : 0));
        }
        break;
    case kBuildBarrack:
        Queue(MakeShared<DebugBuildBarrackEvent>(at));
        break;
    case kRemoveBarrack:
        Queue(MakeShared<DebugRemoveBarrackEvent>(at));
        break;
    case kBuildCannon:
        Queue(MakeShared<DebugBuildCannonEvent>(at));
        break;
    case kRemoveCannon:
        Queue(MakeShared<DebugRemoveCannonEvent>(at));
        break;
    case kBuildHarvester:
        Queue(MakeShared<DebugBuildHarvesterEvent>(at));
        break;
    case kRemoveHarvester:
        Queue(MakeShared<DebugRemoveHarvesterEvent>(at));
        break;
    case kAddSoldier:
        // A soldier is added with the active count kept and the total raised by 1.
        Queue(MakeShared<DebugSetSoldiersEvent>(at, tile->GetActiveSoldiers(), tile->GetTotalSoldiers() + 1));
        break;
    case kRemoveSoldier:
    {
        // The total drops by 1 and active is capped at the new total: with total 5 and active 5,
        // both become 4; with active 2, active stays 2. RefreshTileRows enables this row only when
        // the tile has soldiers.
        const uint32_t total = tile->GetTotalSoldiers() - 1;
        const uint32_t active = tile->GetActiveSoldiers();
        Queue(MakeShared<DebugSetSoldiersEvent>(at, active < total ? active : total, total));
        break;
    }
    case kAddShell:
        Queue(MakeShared<DebugSetShellsEvent>(at, tile->GetActiveShells(), tile->GetTotalShells() + 1));
        break;
    case kRemoveShell:
    {
        // Shells follow the same rule as soldiers, and RefreshTileRows shows this row only when
        // the tile holds shells.
        const uint32_t total = tile->GetTotalShells() - 1;
        const uint32_t active = tile->GetActiveShells();
        Queue(MakeShared<DebugSetShellsEvent>(at, active < total ? active : total, total));
        break;
    }
    case kComputerControl:
        // Toggles the input's AI control directly, with no event queued.
        if (m_services.input != nullptr)
            m_services.input->SetAiControlled(!m_services.input->IsAiControlled());
        Relabel();
        break;
    case kExitLevel:
        GetContext().LeaveMatch();
        break;
    case kRemainingTiles:
        if (WorldView* world = GetContext().GetWorldView())
            world->SetTileCountVisible(!world->IsTileCountVisible());
        Relabel();
        break;
    case kRemoteLogging:
        m_settings.SetRemoteLoggingEnabled(!m_settings.IsRemoteLoggingEnabled());
        Relabel();
        break;
    case kAiPauses:
        // The computer turns read it as they pace their commands.
        GetContext().SetComputerPauses(!GetContext().GetComputerPauses());
        Relabel();
        break;
    case kFrameCounting:
        if (m_services.view != nullptr)
            m_services.view->SetFpsVisible(!m_services.view->IsFpsVisible());
        Relabel();
        break;
    case kVisualTheme:
        // Cycles through the themes, so theme 3 goes back to 0.
        m_settings.SetVisualTheme((m_settings.GetVisualTheme() + 1) % kThemeCount);
        Relabel();
        break;
    case kCollisionWorld:
        if (WorldView* world = GetContext().GetWorldView())
            world->SetCollisionDebugVisible(!world->IsCollisionDebugVisible());
        Relabel();
        break;
    case kUnlockAchievement:
        // An achievement that is already unlocked is left as it is.
        if (!m_settings.IsAchievementUnlocked(m_achievementIndex))
            m_settings.UnlockAchievement(m_achievementIndex);
        break;
    default:
        break;
    }
}

void DebugMenu::PreviousChoice(int32_t id)
{
    // Only rows with a choice react to Left; every other row ignores it.
    switch (id)
    {
    case kKillPlayer:
        StepKillChoice(-1);
        break;
    case kSetOwner:
        StepOwnerChoice(-1);
        break;
    case kComputerControl:
        StepAiDifficulty(-1);
        break;
    case kRemoteLogHost:
        StepHostRow(-1);
        break;
    case kAchievementChoice:
        StepAchievement(-1);
        break;
    default:
        break;
    }
}

void DebugMenu::NextChoice(int32_t id)
{
    switch (id)
    {
    case kKillPlayer:
        StepKillChoice(1);
        break;
    case kSetOwner:
        StepOwnerChoice(1);
        break;
    case kComputerControl:
        StepAiDifficulty(1);
        break;
    case kRemoteLogHost:
        StepHostRow(1);
        break;
    case kAchievementChoice:
        StepAchievement(1);
        break;
    default:
        break;
    }
}

void DebugMenu::StepKillChoice(int32_t step)
{
    // Walks past eliminated players; when all others are, comes back to the
    // start. The current player is not skipped.
    const MatchFacade& match = *GetContext().GetMatch();
    const uint32_t count = match.GetPlayerCount();
    if (count == 0)
        return;
    const uint32_t start = m_killChoice;
    do
    {
        // Unsigned arithmetic wraps the step: with 4 players, choice 0 and step -1, (0 + 4 +
        // 0xFFFFFFFF) % 4 = 3. The loop ends back at the start when every other player is
        // eliminated.
        m_killChoice = (m_killChoice + count + static_cast<uint32_t>(step)) % count;
    } while (m_killChoice != start && IsPlayerEliminated(match, m_killChoice));
    Relabel();
}

void DebugMenu::StepOwnerChoice(int32_t step)
{
    const MatchFacade& match = *GetContext().GetMatch();
    const uint32_t count = match.GetPlayerCount();
    if (count == 0)
        return;
    const Tile* tile = FocusedTile();
    // The tile's owner is passed over: the row always names a change.
    for (uint32_t tries = 0; tries < count; ++tries)
    {
        m_ownerChoice = (m_ownerChoice + count + static_cast<uint32_t>(step)) % count;
        if (tile == nullptr || !tile->IsOwned() ||
            tile->GetOwner() != static_cast<int32_t>(PlayerId(m_ownerChoice)))
            break;
    }
    Relabel();
}

void DebugMenu::StepAiDifficulty(int32_t step)
{
    MatchFacade& match = *GetContext().GetMatch();
    Player* player = match.GetPlayer(match.GetCurrentPlayer());
    if (player == nullptr)
        return;
    int32_t difficulty = player->GetAiDifficulty() + step;
    // The difficulty is clamped between kAiBeginner and kAiNone, with no wrap at either end.
    difficulty = difficulty < kAiBeginner ? kAiBeginner : (difficulty > kAiNone ? kAiNone : difficulty);
    player->SetAiDifficulty(static_cast<AiDifficulty>(difficulty));
    Relabel();
}

void DebugMenu::StepAchievement(int32_t step)
{
    const int32_t index = m_achievementIndex + step;
    // The index is clamped to 0 through kAchievementCount - 1, with no wrap.
    m_achievementIndex = index < 0 ? 0 : (index >= kAchievementCount ? kAchievementCount - 1 : index);
    Relabel();
}

void DebugMenu::StepHostRow(int32_t step)
{
    m_settings.SetRemoteLogHost(StepHost(m_settings.GetRemoteLogHost(), step));
    Relabel();
}

// Steps the number after the last dot within 0 to 255, wrapping: text ending ".255" stepped by 1
// ends ".0", and ".0" stepped by -1 ends ".255". Any text it cannot step comes back unchanged.
String DebugMenu::StepHost(const String& host, int32_t step)
{
    const char* text = host.CStr();
    const char* dot = nullptr;
    for (const char* c = text; *c != 0; ++c)
        dot = *c == '.' ? c : dot;
    // With no dot, or nothing after it, the host is returned unchanged.
    if (dot == nullptr || dot[1] == 0)
        return host;
    for (const char* c = dot + 1; *c != 0; ++c)
    {
        // Any non-digit after the last dot leaves the host unchanged.
        if (*c < '0' || *c > '9')
            return host;
    }
    uint32_t value = 0;
    // A nonzero parse result counts as a failure and leaves the host unchanged.
    if (ParseUnsigned(String(dot + 1), value) != 0)
        return host;
    const int64_t next = static_cast<int64_t>(value) + step;
    // Leaving the range in either direction wraps, to 255 when going down and to 0 when going up.
    const uint32_t stepped = next < 0 || next > 255 ? (step < 0 ? 255u : 0u) : static_cast<uint32_t>(next);
    // Keeps everything up to and including the last dot, then appends the new number.
    String result(text, static_cast<size_t>(dot + 1 - text));
    result.Append(String((Format("{0}") << stepped).CStr()));
    return result;
}
