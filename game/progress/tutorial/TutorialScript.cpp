/*
 * Turns a tutorial match's events into the level scripts' Handle... calls and shows the six
 * warnings. A warning found when an order is given (move ordered, shell fired, tile destroyed) is
 * held in m_pendingWarning. It is shown only when the matching completion event arrives and the
 * level's handler answers true. Build warnings show at once. HUD work goes through m_hud, and
 * timed steps go through Schedule with four callback objects made once in the constructor.
 * Completing a level raises the progress, switches to observer mode and saves; the next level is
 * scheduled when SaveDone reports back, or at once without a save.
 */
#include "game/progress/tutorial/TutorialScript.h"

#include <cstring>

#include "Core/DelayedCallbacks.h"
#include "game/ai/TileGraph.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/AiActionEvents.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/ScriptedTurnEvent.h"
#include "game/match/play/MatchApplication.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/progress/tutorial/NullTutorialHud.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/ScriptCallback.h"
#include "game/progress/tutorial/SoldierTable.h"
#include "game/progress/tutorial/TutorialBoard.h"
#include "game/progress/tutorial/TutorialHud.h"
#include "game/progress/tutorial/TutorialProfile.h"

namespace
{
// The observer mode: the board can be looked at, nothing ordered.
constexpr uint32_t kObserverMode = 10;
// The play sub-state in which the interface modes run and the turn clock
// does not.
constexpr uint32_t kSubStateTutorialOver = 2;
// The front-end menu's "menu_forward".
constexpr uint32_t kMenuSoundForward = 1;

// Played by EndPlayerTurn just before it requests the end of the person's turn.
const char* const kEndTurnSound = "interface_timer_confirm_endturn";

// Exact, case-sensitive comparison of the whole C string.
bool Named(const String& name, const char* expected)
{
    return std::strcmp(name.CStr(), expected) == 0;
}
} // namespace

// Kinds 1 to 6 each have their own key; kWarningNone and any unknown value take the default.
const char* TutorialWarningText(int32_t kind)
{
    switch (kind)
    {
    case kWarningLoseTileToTheEnemy:
        return "Label_WarningPopupLoseTileToTheEnemyText";
    case kWarningLoseWalkersDueToEnemyCannon:
        return "Label_WarningPopupLoseWalkersDueToEnemyCannonText";
    case kWarningLoseWalkerDueToHarvesting:
        return "Label_WarningPopupLoseWalkerDueToHarvestingText";
    case kWarningBuildArmoryOnCollapsableTile:
        return "Label_WarningPopupBuildArmoryOnCollapsableTileText";
    case kWarningBuildCannonOnCollapsableTile:
        return "Label_WarningPopupBuildCannonOnCollapsableTileText";
    case kWarningCarrierMoveWithInsufficientWalkers:
        return "Label_WarningPopupCarrierMoveWithInsufficientWalkersText";
    default:
        return "";
    }
}

// Tells the script that the progress save ended. The profile may hold it
// after the match is gone, so the script detaches it when it goes.
class TutorialScript::SaveDone final : public DelayedCallback
{
public:
    explicit SaveDone(TutorialScript& script) : m_script(&script) {}
    void Detach() { m_script = nullptr; }
    // After Detach this does nothing, so a save that ends after the script is gone, or after a
    // later CompleteLevel replaced this object, reaches no script.
    void Invoke() override
    {
        if (m_script != nullptr)
            m_script->OnProgressSaved();
    }

private:
    TutorialScript* m_script;
};

// A null hud is replaced by NullTutorialHud, so every later m_hud call can skip a null check. The
// four callbacks are built once and rescheduled as needed. m_human is looked up only when the
// context already has a match; otherwise it stays 0.
TutorialScript::TutorialScript(GameContext& context, OwnerPtr<TutorialHud> hud)
    : m_context(context), m_hud(static_cast<OwnerPtr<TutorialHud>&&>(hud))
{
    if (!m_hud)
        m_hud = OwnerPtr<TutorialHud>(new NullTutorialHud());
    m_infoPopupCallback = MakeScriptCallback(*this, &TutorialScript::RunInfoPopup);
    m_failPopupCallback = MakeScriptCallback(*this, &TutorialScript::RunFailPopup);
    m_nextLevelCallback = MakeScriptCallback(*this, &TutorialScript::RunNextLevel);
    m_finishCallback = MakeScriptCallback(*this, &TutorialScript::FinishLevel);
    if (const MatchFacade* match = context.GetMatch())
        m_human = FindLocalUserPlayer(*match);
}

// A save still running holds m_saveDone; detaching it keeps its later Invoke from calling into
// this destroyed script.
TutorialScript::~TutorialScript()
{
    if (m_saveDone)
        m_saveDone->Detach();
}

// Requires the context to have a match; every event handler below goes through this.
MatchFacade& TutorialScript::Match() const
{
    return *m_context.GetMatch();
}

const MapGrid& TutorialScript::Grid() const
{
    return *Match().GetMapGrid();
}

// Without loaded session properties the three waits are 0, so scheduled steps follow without
// delay.
float TutorialScript::PopupTime()
{
    return SessionProperties::GetLoaded() != nullptr ? SessionProperties::GetTutorialTimeAfterPopup() : 0.0f;
}

float TutorialScript::TaskTime()
{
    return SessionProperties::GetLoaded() != nullptr ? SessionProperties::GetTutorialTimeAfterTask() : 0.0f;
}

float TutorialScript::CompletionTime()
{
    return SessionProperties::GetLoaded() != nullptr ? SessionProperties::GetTutorialTimeAfterCompletion()
                                                     : 0.0f;
}

// ---------------------------------------------------------------------------
// The match's events

void TutorialScript::OnUnitsMoveOrdered(uint32_t sourceTile, uint32_t targetTile, bool byCarrier)
{
    // The level's check runs first; its answer is ignored, and the warning detection runs whatever
    // it says.
    CheckMoveOrder(sourceTile, targetTile, byCarrier);
    DetectMoveWarning(sourceTile, targetTile, byCarrier);
}

// Only records a warning; OnUnitsMoved shows it. Both tiles must exist and be owned, so moves onto
// unowned tiles never warn. The battle is resolved with the mover's move count against the
// target's soldiers. An opponent moving onto the person's tile warns when the attackers win or
// both are wiped out. The person's carrier moving onto an opponent's tile warns when the defenders
// hold. A new warning overwrites any earlier pending one.
void TutorialScript::DetectMoveWarning(uint32_t sourceTile, uint32_t targetTile, bool byCarrier)
{
    const Tile* source = Grid().TileByIndex(sourceTile);
    const Tile* target = Grid().TileByIndex(targetTile);
    if (source == nullptr || target == nullptr || !source->IsOwned() || !target->IsOwned())
        return;
    const Player* mover = Match().GetPlayer(static_cast<uint32_t>(source->GetOwner()));
    const uint32_t walkers = mover != nullptr ? mover->GetMoveCount() : 0;
    const bool fromHuman = IsHumanTile(source);
    const bool ontoHuman = IsHumanTile(target);
    const uint32_t outcome = ResolveBattle(walkers, target->GetTotalSoldiers()).outcome;
    if (!fromHuman && ontoHuman)
    {
        if (outcome == kAttackersWin || outcome == kBothWipedOut)
            m_pendingWarning = kWarningLoseTileToTheEnemy;
    }
    else if (byCarrier && fromHuman && !ontoHuman && outcome == kDefendersHold)
        m_pendingWarning = kWarningCarrierMoveWithInsufficientWalkers;
}

// Records the cannon warning when an opponent's shell targets the person's tile that holds
// soldiers; it waits for OnShellLanded.
void TutorialScript::OnShellFired(uint32_t sourceTile, uint32_t targetTile)
{
    HandleShellFired(sourceTile, targetTile);
    const Tile* source = Grid().TileByIndex(sourceTile);
    const Tile* target = Grid().TileByIndex(targetTile);
    if (source != nullptr && target != nullptr && !IsHumanTile(source) && IsHumanTile(target) &&
        target->GetTotalSoldiers() > 0)
        m_pendingWarning = kWarningLoseWalkersDueToEnemyCannon;
}

// Checked after the level's handler. The harvesting warning waits for OnManualHarvest or
// OnAutoHarvestFinished.
void TutorialScript::OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                                     uint32_t currentPlayer)
{
    HandleTileDestroyed(tile, originTile, originType, currentPlayer);
    const Tile* destroyed = Grid().TileByIndex(tile);
    if (destroyed != nullptr && IsHumanTile(destroyed) && destroyed->GetTotalSoldiers() > 0)
        m_pendingWarning = kWarningLoseWalkerDueToHarvesting;
}

void TutorialScript::OnTurnStarted(uint32_t player)
{
    // Cleared before the handler, so a handler that calls EndPlayerTurn at this turn's start is
    // not blocked by the last turn's request.
    m_endTurnRequested = false;
    HandleTurnStarted(player);
}

void TutorialScript::OnCannonBuilt(uint32_t tile)
{
    const Tile* built = Grid().TileByIndex(tile);
    // Shown at once, with no pending step: only when the level answers true and the built tile is
    // collapsable.
    if (HandleCannonBuilt(tile) && built != nullptr && IsTileCollapsable(Grid(), *built))
        ShowWarningPopup(kWarningBuildCannonOnCollapsableTile);
}

void TutorialScript::OnArmoryBuilt(uint32_t tile)
{
    const Tile* built = Grid().TileByIndex(tile);
    if (HandleArmoryBuilt(tile) && built != nullptr && IsTileCollapsable(Grid(), *built))
        ShowWarningPopup(kWarningBuildArmoryOnCollapsableTile);
}

void TutorialScript::OnMatchOver(uint32_t winner)
{
    HandleMatchOver(winner);
}

// Only a pending warning matching one of the given kinds is consumed; any other stays for its own
// event. For example, a pending cannon warning (2) survives OnUnitsMoved, which passes 6 and 1. A
// matching warning is cleared even when the level is not running, and then it is never shown.
void TutorialScript::ShowWarningIf(bool running, int32_t first, int32_t second)
{
    if (m_pendingWarning == kWarningNone || (m_pendingWarning != first && m_pendingWarning != second))
        return;
    const int32_t kind = m_pendingWarning;
    m_pendingWarning = kWarningNone;
    if (running)
        ShowWarningPopup(kind);
}

void TutorialScript::OnUnitsMoved(uint32_t sourceTile, uint32_t targetTile, bool byCarrier)
{
    // The handler runs first so that its answer, after the move, decides whether the warning
    // shows.
    const bool running = HandleUnitsMoved(sourceTile, targetTile, byCarrier);
    ShowWarningIf(running, kWarningCarrierMoveWithInsufficientWalkers, kWarningLoseTileToTheEnemy);
}

void TutorialScript::OnShellLanded(uint32_t sourceTile, uint32_t targetTile)
{
    const bool running = HandleShellLanded(sourceTile, targetTile);
    ShowWarningIf(running, kWarningLoseWalkersDueToEnemyCannon);
}

void TutorialScript::OnManualHarvest(uint32_t player)
{
    const bool running = HandleManualHarvest(player);
    ShowWarningIf(running, kWarningLoseWalkerDueToHarvesting);
}

void TutorialScript::OnAutoHarvestFinished(uint32_t player)
{
    const bool running = HandleAutoHarvestFinished(player);
    ShowWarningIf(running, kWarningLoseWalkerDueToHarvesting);
}

void TutorialScript::OnTutorialStarted()
{
    HandleLevelStarted();
}

void TutorialScript::OnTutorialPopupClosed(uint32_t choice)
{
    // Choice 0 is the continue popup and 2 the fail popup's button; any other choice is ignored.
    if (choice == 0)
        HandleContinue();
    else if (choice == 2)
        HandleFailPopupClosed();
}

void TutorialScript::OnTileHeightChecked(uint32_t tile)
{
    HandleTileHeightChecked(tile);
}

void TutorialScript::OnEndTurnPressed()
{
    HandleEndTurnPressed();
}

void TutorialScript::OnHudButton(const String& buttonName)
{
    // Buttons are ignored from the completed banner until RunInfoPopup clears the flag. Only
    // btnReset and btnInfo react, and the menu sound plays only when an application exists.
    if (m_levelCompleted)
        return;
    const bool reset = Named(buttonName, "btnReset");
    if (!reset && !Named(buttonName, "btnInfo"))
        return;
    if (MatchApplication* app = m_context.GetApp())
        app->GetMatchMenu().PlayMenuSound(kMenuSoundForward);
    if (reset)
        m_context.RestartLevel();
    else
        ShowTaskInfo();
}

void TutorialScript::OnAutoHarvestStarted(uint32_t player)
{
    HandleAutoHarvestStarted(player);
}

// ---------------------------------------------------------------------------
// What the levels use

void TutorialScript::Schedule(float delay, const SharedPtr<DelayedCallback>& callback)
{
    // Without a delayed-callback list the callback runs immediately inside the caller, whatever
    // the delay.
    if (DelayedCallbacks* callbacks = m_context.GetDelayedCallbacks())
        callbacks->Add(delay, callback);
    else
        callback->Invoke();
}

void TutorialScript::ShowInfoPopup(float delay, const char* frame)
{
    // The frame is read when the popup runs. A second call before the first runs replaces it, and
    // any run still waiting shows the newer frame.
    m_infoFrame = String(frame);
    Schedule(delay, m_infoPopupCallback);
}

// Hides the panel, counter and banner before opening the continue popup. Clearing m_levelCompleted
// lets the HUD buttons work again.
void TutorialScript::RunInfoPopup()
{
    m_hud->SetTaskResultVisible(false);
    m_hud->SetTutorialPanelVisible(false);
    m_hud->SetTutorialCompletedVisible(false);
    Match().SetContinuePopupText(m_infoFrame);
    m_context.OpenContinuePopup();
    m_levelCompleted = false;
}

void TutorialScript::ShowTask(const char* text, const char* howToTitle, const char* howToSteps)
{
    m_hud->SetTaskTexts(String(text), String(howToTitle), String(howToSteps));
    m_hud->SetTutorialPanelVisible(true);
    m_hud->PlayTutorialPanel();
}

void TutorialScript::ShowTaskResult(const char* label, uint32_t count, uint32_t maximum)
{
    m_hud->ShowTaskResult(String(label), count, maximum);
    m_hud->SetTaskResultVisible(true);
    // No method here resets the flag, so only the script's first counter showing plays Start;
    // later showings play Repeat.
    if (!m_taskCounterStarted)
    {
        m_hud->PlayTaskResultStart();
        m_taskCounterStarted = true;
    }
    else
        m_hud->PlayTaskResultRepeat();
}

void TutorialScript::ShowCompletedBanner()
{
    m_hud->SetTutorialCompletedVisible(true);
    m_hud->PlayTutorialCompleted();
    m_levelCompleted = true;
}

void TutorialScript::PlayTutorialSound(int32_t kind)
{
    // Indexed in TutorialSound order; a kind outside 0 to 2 plays nothing.
    static const char* const kNames[] = {"interface_tutorial_sub_task", "interface_tutorial_main_task",
                                         "interface_tutorial_fail_alert"};
    if (kind >= 0 && kind < 3)
        m_hud->PlaySound(kNames[kind]);
}

void TutorialScript::EndPlayerTurn()
{
    // Guarded until OnTurnStarted clears the flag, so a second call in the same turn neither plays
    // the sound nor requests again.
    if (m_endTurnRequested)
        return;
    m_hud->PlaySound(kEndTurnSound);
    RequestEndTurn(m_context, false);
    m_endTurnRequested = true;
}

// opponentLeft is true when any player other than the person, with a non-null entry, is not
// eliminated. For example, with players 0 (the person), 1 (eliminated) and 2 (still in), it is
// true.
TutorialStandings TutorialScript::GetStandings() const
{
    TutorialStandings standings;
    const MatchFacade& match = Match();
    standings.humanEliminated = IsPlayerEliminated(match, m_human);
    for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
    {
        const Player* player = match.GetPlayer(i);
        if (player != nullptr && static_cast<uint32_t>(player->GetId()) != m_human &&
            !IsPlayerEliminated(match, static_cast<uint32_t>(player->GetId())))
            standings.opponentLeft = true;
    }
    return standings;
}

void TutorialScript::ShowWarningPopup(int32_t kind)
{
    // Warnings reuse the match's fail popup text and the tutorial fail popup.
    Match().SetFailPopupText(String(TutorialWarningText(kind)));
    m_context.OpenTutorialFailPopup();
}

void TutorialScript::FailLevel(float delay, const char* text)
{
    m_failText = String(text);
    // A delay of 0 or less skips Schedule. As with the info frame, m_failText is read when the
    // popup runs.
    if (delay <= 0.0f)
        RunFailPopup();
    else
        Schedule(delay, m_failPopupCallback);
}

void TutorialScript::RunFailPopup()
{
    m_hud->ShowFailPopup(m_failText);
    PlayTutorialSound(kSoundFailAlert);
}

void TutorialScript::CompleteLevel()
{
    // The progress is only raised, never lowered, and only when a record exists. For example,
    // level index 3 gives 4: a progress of 2 becomes 4, while 5 stays.
    const uint32_t reached = m_context.GetLevelIndex() + 1;
    int32_t progress = 0;
    if (m_profile != nullptr && m_profile->GetTutorialProgress(progress) &&
        static_cast<uint32_t>(progress) < reached)
        m_profile->SetTutorialProgress(static_cast<int32_t>(reached));
    InterfaceModeTable* modes = m_context.GetInterfaceModes();
    // Observer mode is requested only when it is not already current.
    if (modes != nullptr && modes->GetCurrentIndex() != kObserverMode)
        modes->RequestMode(kObserverMode);
    m_context.SetSubState(kSubStateTutorialOver);

    // The next level follows the save. Without a save to wait for (saving
    // off, or another save on screen) it follows at once: a completed level
    // must never stay on its banner.
    if (m_saveDone)
        m_saveDone->Detach();
    // A fresh object for each save, so a detached earlier one can no longer advance the level.
    m_saveDone = SharedPtr<SaveDone>(new SaveDone(*this));
    if (m_profile == nullptr || !m_profile->SaveProgress(m_saveDone))
        OnProgressSaved();
}

// Called by SaveDone::Invoke or directly from CompleteLevel. Dropping m_saveDone first keeps the
// destructor from touching a finished save.
void TutorialScript::OnProgressSaved()
{
    if (m_saveDone)
    {
        m_saveDone->Detach();
        m_saveDone = SharedPtr<SaveDone>();
    }
    Schedule(CompletionTime(), m_nextLevelCallback);
}

void TutorialScript::RunNextLevel()
{
    m_context.StartNextLevel();
}

// The default finish callback. The banner and sound come before CompleteLevel, which may already
// schedule the next level.
void TutorialScript::FinishLevel()
{
    ShowCompletedBanner();
    PlayTutorialSound(kSoundMainTask);
    CompleteLevel();
}

// ---------------------------------------------------------------------------
// The shared task patterns

void TutorialScript::ScheduleFinish(int32_t doneState)
{
    // With the default done state the state leaves running at once, so IsRunning checks fail
    // during the wait and no second outcome is decided.
    m_taskState = doneState;
    Schedule(TaskTime(), m_finishCallback);
}

bool TutorialScript::CheckStandings(int32_t doneState, int32_t failedState)
{
    // No opponent left is checked first, so it finishes the level even when the person is also
    // out. Both decided cases return false.
    const TutorialStandings standings = GetStandings();
    if (!standings.opponentLeft)
    {
        ScheduleFinish(doneState);
        return false;
    }
    if (standings.humanEliminated)
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        m_taskState = failedState;
        return false;
    }
    return true;
}

void TutorialScript::CheckWinner(uint32_t winner, int32_t doneState, int32_t failedState)
{
    // Any winner other than the person fails the level.
    if (!IsRunning())
        return;
    if (winner == m_human)
        ScheduleFinish(doneState);
    else
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        m_taskState = failedState;
    }
}

void TutorialScript::RepeatInfoPopup(const char* frame)
{
    if (!IsRunning())
        return;
    // State goes back to info after the popup is scheduled, so the level stops counting as
    // running.
    ShowInfoPopup(PopupTime(), frame);
    m_taskState = kStateInfo;
}

void TutorialScript::SetBuildMenuMask(uint32_t mask)
{
    Match().GetBuildMenu().SetEnabledButtons(mask);
}

bool TutorialScript::IsHumanTile(const Tile* tile) const
{
    return tile != nullptr && IsOwnedBy(*tile, m_human);
}

// ---------------------------------------------------------------------------
// Opponent turns

Vector<AiAction> TutorialScript::PlanOpponentTurn(uint32_t player, uint32_t flags)
{
    // The table is rebuilt from the current board on every call.
    SoldierTable table(Grid());
    OpponentPlanner planner(Match(), table);
    return planner.PlanTurn(player, flags);
}

Vector<AiAction> TutorialScript::ScriptedOrPlannedTurn(uint32_t player, int32_t& turn,
                                                       const OpponentCommand* turns, int32_t count,
                                                       uint32_t planFlags)
{
    // Scripted turns are used while turn is below count. For example, with a count of 2, turns 0
    // and 1 are scripted and turn ends at 2; after that every turn is planned and turn stays 2.
    if (turn >= count)
        return PlanOpponentTurn(player, planFlags);
    Vector<AiAction> commands;
    SoldierTable table(Grid());
    // Exactly one hand-written command is offered per scripted turn.
    OpponentPlanner(Match(), table).TryAdd(commands, turns[turn]);
    ++turn;
    return commands;
}

void TutorialScript::PlayOpponentTurn(uint32_t player, Vector<AiAction>& commands)
{
    // Appended even when no sequencers exist, so the caller's list always ends with an end of
    // turn.
    commands.PushBack(AiAction{AiActionType::EndTurn, 0, 0, 0});
    ActionSequencerSet* sequencers = m_context.GetSequencers();
    if (sequencers == nullptr)
        return;
    Vector<uint32_t> tileIds;
    const MapGrid& grid = Grid();
    // tileIds maps each graph node to its tile index; without a tile graph it stays empty.
    const int32_t nodes = Match().GetTileGraph() ? Match().GetTileGraph()->GetTileCount() : 0;
    for (int32_t node = 0; node < nodes; ++node)
        tileIds.PushBack(grid.GetNodeTileIndex(static_cast<uint32_t>(node)));

    // Each command plays as the events a computer turn makes of it, so the
    // listeners hear the opponents' moves as they hear everyone's.
    SharedPtr<ScriptedCommandList> events(new ScriptedCommandList());
    // Paced turns take their random waits from m_waitRandom.
    const bool paced = m_context.GetComputerPauses();
    for (const AiAction& command : commands)
    {
        if (command.type == AiActionType::EndTurn)
        {
            events->PushBack(SharedPtr<GameEvent>(new EndTurnEvent()));
            // Stops at the first end of turn, so any commands after it, such as those after an end
            // of turn the planner already listed, are dropped.
            break;
        }
        MakeAiActionEvents(command, static_cast<int32_t>(player), tileIds, paced, m_waitRandom, *events);
    }
    sequencers->AddEvent(player, SharedPtr<GameEvent>(new ScriptedTurnEvent(events)), false);
}
