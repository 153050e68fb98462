#pragma once

#include <cstdint>

#include "Core/DelayedCallback.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "game/ai/AiAction.h"
#include "game/match/events/GameEventListener.h"
#include "game/progress/tutorial/OpponentCommand.h"
#include "game/progress/tutorial/TutorialHud.h"
#include "platform/os/CrtRandom.h"

class GameContext;
class MapGrid;
class MatchFacade;
class Tile;
class TutorialProfile;

// The warnings a script shows on the warning page when the player's action
// was allowed but will cost him.
enum TutorialWarning : int32_t
{
    kWarningNone = 0,
    kWarningLoseTileToTheEnemy = 1,
    kWarningLoseWalkersDueToEnemyCannon = 2,
    kWarningLoseWalkerDueToHarvesting = 3,
    kWarningBuildArmoryOnCollapsableTile = 4,
    kWarningBuildCannonOnCollapsableTile = 5,
    kWarningCarrierMoveWithInsufficientWalkers = 6,
};

// The label key of a warning's page text; empty for another kind.
const char* TutorialWarningText(int32_t kind);

// The tutorial's one-shot sounds.
enum TutorialSound : int32_t
{
    kSoundSubTask = 0,
    kSoundMainTask = 1,
    kSoundFailAlert = 2,
};

// What GetStandings reports.
struct TutorialStandings
{
    bool humanEliminated = false;
    bool opponentLeft = false;
};

// TutorialScript: the base of the twelve tutorial level scripts. It hears a
// tutorial match's events as a listener, turns them into the smaller set of
// Handle... operations the levels override, detects the six warnings, and
// offers what every level uses: the info popup, the task panel and counter,
// the completed banner, sounds, ending the person's turn, standings, failing
// and completing the level, and the scripted opponents' turns.
//
// A script never vetoes a command. It steers the person through the level's
// build-menu mask, by ending his turn only when it calls EndPlayerTurn, and by
// judging every other action after the fact: a warning page (allowed, but it
// will cost him) or a failed level with its popup and a restart.
//
// The Handle... operations that return bool answer true while the level runs
// its task and the action leaves it running, so that a warning may follow;
// false when the level is not running its task or has just decided the
// outcome.
class TutorialScript : public GameEventListener
{
public:
    // hud: where the script shows its tasks and popups (null: nowhere).
    TutorialScript(GameContext& context, OwnerPtr<TutorialHud> hud);
    ~TutorialScript() override;

    TutorialScript(const TutorialScript&) = delete;
    TutorialScript& operator=(const TutorialScript&) = delete;

    // Where CompleteLevel records and saves the progress (not owned; it must
    // outlive the script); without one nothing is recorded and the next level
    // follows at once.
    void SetProfile(TutorialProfile* profile) { m_profile = profile; }

    GameContext& GetTutorialGameContext() const { return m_context; }
    // The person the tutorial addresses.
    uint32_t GetHuman() const { return m_human; }
    int32_t GetTaskState() const { return m_taskState; }
    int32_t GetPendingWarning() const { return m_pendingWarning; }
    bool IsLevelCompleted() const { return m_levelCompleted; }

    // --- The match's events -------------------------------------------------
    void OnUnitsMoveOrdered(uint32_t sourceTile, uint32_t targetTile, bool byCarrier) override;
    void OnShellFired(uint32_t sourceTile, uint32_t targetTile) override;
    void OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                         uint32_t currentPlayer) override;
    void OnTurnStarted(uint32_t player) override;
    void OnCannonBuilt(uint32_t tile) override;
    void OnMatchOver(uint32_t winner) override;
    void OnUnitsMoved(uint32_t sourceTile, uint32_t targetTile, bool byCarrier) override;
    void OnShellLanded(uint32_t sourceTile, uint32_t targetTile) override;
    void OnManualHarvest(uint32_t player) override;
    void OnArmoryBuilt(uint32_t tile) override;
    void OnTutorialStarted() override;
    void OnTutorialPopupClosed(uint32_t choice) override;
    void OnTileHeightChecked(uint32_t tile) override;
    void OnEndTurnPressed() override;
    void OnHudButton(const String& buttonName) override;
    void OnAutoHarvestStarted(uint32_t player) override;
    void OnAutoHarvestFinished(uint32_t player) override;

    // --- What the levels override ------------------------------------------
    virtual void HandleFailPopupClosed() {}
    virtual void ShowTaskInfo() = 0;
    virtual void HandleTurnStarted(uint32_t /*player*/) {}
    virtual void HandleLevelStarted() {}
    virtual void HandleContinue() {}
    virtual void HandleEndTurnPressed() {}
    virtual void HandleMatchOver(uint32_t /*winner*/) {}
    virtual void HandleAutoHarvestStarted(uint32_t /*player*/) {}
    // Its answer is not used: a command is never vetoed.
    virtual bool CheckMoveOrder(uint32_t /*source*/, uint32_t /*target*/, bool /*byCarrier*/) { return true; }
    virtual bool HandleTileHeightChecked(uint32_t /*tile*/) { return true; }
    virtual void HandleShellFired(uint32_t /*source*/, uint32_t /*target*/) {}
    virtual void HandleTileDestroyed(uint32_t /*tile*/, uint32_t /*originTile*/, int32_t /*originType*/,
                                     uint32_t /*currentPlayer*/)
    {
    }
    virtual bool HandleArmoryBuilt(uint32_t tile) = 0;
    virtual bool HandleAutoHarvestFinished(uint32_t player) = 0;
    virtual bool HandleManualHarvest(uint32_t player) = 0;
    virtual bool HandleShellLanded(uint32_t source, uint32_t target) = 0;
    virtual bool HandleUnitsMoved(uint32_t source, uint32_t target, bool byCarrier) = 0;
    virtual bool HandleCannonBuilt(uint32_t tile) = 0;

    // The progress save's end: the level moves on.
    void OnProgressSaved();

protected:
    // Task states most levels share.
    static constexpr int32_t kStateInfo = 0;
    static constexpr int32_t kStateRunning = 1;
    static constexpr int32_t kStateDone = 2;
    static constexpr int32_t kStateFailed = 4;

    MatchFacade& Match() const;
    // Runs the callback after delay seconds of match time (at once for 0).
    void Schedule(float delay, const SharedPtr<DelayedCallback>& callback);
    const MapGrid& Grid() const;
    TutorialHud& Hud() const { return *m_hud; }
    void SetTaskState(int32_t state) { m_taskState = state; }

    // Opens the info page at frame after delay seconds (hiding the task
    // panel, counter and banner), and ends the completed state.
    void ShowInfoPopup(float delay, const char* frame);
    void ShowTask(const char* text, const char* howToTitle, const char* howToSteps);
    void ShowTaskResult(const char* label, uint32_t count, uint32_t maximum);
    // The completed banner; HUD buttons are ignored until the next info popup.
    void ShowCompletedBanner();
    void PlayTutorialSound(int32_t kind);
    // Ends the person's turn once per turn.
    void EndPlayerTurn();
    TutorialStandings GetStandings() const;
    void ShowWarningPopup(int32_t kind);
    // The fail popup with text after delay seconds (at once for 0 or less).
    void FailLevel(float delay, const char* text);
    // Raises the tutorial progress past this level, puts the match into its
    // observer mode and saves; the next level follows once the save ended.
    void CompleteLevel();
    // The banner, the main-task sound and CompleteLevel.
    void FinishLevel();

    // --- The shared task patterns ---------------------------------------
    // The level's finish callback (FinishLevel unless set otherwise).
    void SetFinishCallback(const SharedPtr<DelayedCallback>& callback) { m_finishCallback = callback; }
    // Task state done, the finish callback after the task time.
    void ScheduleFinish(int32_t doneState = kStateDone);
    // Finished when no opponent is left, failed when the person is out; true
    // while both still play.
    bool CheckStandings(int32_t doneState = kStateDone, int32_t failedState = kStateFailed);
    // In the running state: finished when the person won, else failed.
    void CheckWinner(uint32_t winner, int32_t doneState = kStateDone, int32_t failedState = kStateFailed);
    bool IsRunning() const { return m_taskState == kStateRunning; }
    // The main info popup again, after the popup time, and back to state 0
    // (the running state only).
    void RepeatInfoPopup(const char* frame);
    void SetBuildMenuMask(uint32_t mask);
    bool IsHumanTile(const Tile* tile) const;
    bool IsOpponent(uint32_t player) const { return player != m_human; }

    // --- Opponent turns -------------------------------------------------
    // The rule-based planner's commands for player p (OpponentPlanFlags).
    Vector<AiAction> PlanOpponentTurn(uint32_t player, uint32_t flags);
    // A turn of a level whose opponent first plays hand-written turns: turn
    // number `turn` of the count in `turns` when it is one of them (then the
    // number moves on), else the planner's turn with planFlags.
    Vector<AiAction> ScriptedOrPlannedTurn(uint32_t player, int32_t& turn, const OpponentCommand* turns,
                                           int32_t count, uint32_t planFlags);
    // Ends the list with the end of turn and queues it on the player's
    // sequencer as one scripted turn, not sent to peers.
    void PlayOpponentTurn(uint32_t player, Vector<AiAction>& commands);

    static float PopupTime();
    static float TaskTime();
    static float CompletionTime();

private:
    class SaveDone;

    void RunInfoPopup();
    void RunFailPopup();
    void RunNextLevel();
    void ShowWarningIf(bool running, int32_t first, int32_t second = kWarningNone);
    void DetectMoveWarning(uint32_t sourceTile, uint32_t targetTile, bool byCarrier);

    GameContext& m_context;
    OwnerPtr<TutorialHud> m_hud;
    TutorialProfile* m_profile = nullptr;
    SharedPtr<DelayedCallback> m_infoPopupCallback;
    SharedPtr<DelayedCallback> m_failPopupCallback;
    SharedPtr<DelayedCallback> m_nextLevelCallback;
    SharedPtr<DelayedCallback> m_finishCallback;
    SharedPtr<SaveDone> m_saveDone;
    uint32_t m_human = 0;
    String m_infoFrame;
    String m_failText;
    int32_t m_taskState = kStateInfo;
    bool m_taskCounterStarted = false;
    int32_t m_pendingWarning = kWarningNone;
    bool m_endTurnRequested = false;
    bool m_levelCompleted = false;
    // The lengths of the random waits of paced opponent turns.
    Platform::CrtRandomState m_waitRandom{1};
};
