/*
 * Ends the match. Start takes the exclusive slot, stops the turn timer and finds the winner.
 * Outside a tutorial, it shows the victory presentation to a local winner or the elimination popup
 * to a local runner-up, and keeps the sound id and timer for Update. A tutorial switches to its
 * end mode, sets its own substate, tells the listener and finishes at once. Otherwise Update holds
 * until every wait condition clears, then hides the popups, opens the finished post-game page and
 * sets the over substate.
 */
#include "game/actions/turns/MatchOverAction.h"

#include "Core/StringId.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/play/MatchApplication.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

#include <cstdio>

namespace
{
constexpr uint32_t kGameModeTutorial = 2;
constexpr uint32_t kModeTutorialEnd = 10;
constexpr uint32_t kModeInspect = 9;
constexpr uint32_t kPagePostGameFinished = 12;
constexpr uint32_t kSubStateOver = 1;
constexpr uint32_t kSubStateTutorialOver = 2;

// The first player taken out of the turn order with place 1; the last
// player of the match when there is none.
const Player* FindRunnerUp(const MatchFacade& match)
{
    const Player* last = nullptr;
    for (const SharedPtr<Player>* player = match.PlayersBegin(); player != match.PlayersEnd(); ++player)
    {
        if (!*player)
            continue;
        // A removed player with place 1 ends the search; when none is found, the last non-null
        // entry is returned, which may be the winner.
        if ((*player)->IsRemoved() && (*player)->GetPlace() == 1)
            return player->Get();
        last = player->Get();
    }
    return last;
}
} // namespace

MatchOverAction::MatchOverAction(ActionServices& services)
    : SequencedAction(true), m_services(services), m_timer(CreateTimer(true))
{
}

void MatchOverAction::Start()
{
    // Unlike the other turn actions, this one waits for the exclusive slot even under a parent.
    if (!TryAcquireExclusive())
        return;
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    match.SetTurnTimerState(1);
    const uint32_t winner = FindWinner(match);
    std::fprintf(stderr, "match: over, won by player %u\n", winner);
    const bool tutorial = context.GetGameMode() == kGameModeTutorial;
    if (!tutorial)
    {
        const bool winnerIsLocal = IsLocalPlayer(match, winner);
        if (winnerIsLocal)
        {
            m_sound = m_services.audio->Play1D(StringId("win"), 1.0f);
            GetWorldViewOf(context).SetHudIndicator(0, 2);
            if (m_services.particles != nullptr)
                m_services.particles->StartVictoryEffects(winner);
            m_services.hud->ShowVictoryPopup(winner);
            // The timer runs only when a popup was shown, so without one Update treats the time as
            // already up.
            m_timer.SetRunning(true);
        }
        else
        {
            const Player* runnerUp = FindRunnerUp(match);
            // The runner-up's popup shows only when he is local; otherwise no sound is kept and
            // nothing is shown.
            if (runnerUp != nullptr && runnerUp->IsLocal())
            {
                m_sound = m_services.audio->Play1D(StringId("lose"), 1.0f);
                m_services.hud->ShowEliminationPopup(static_cast<uint32_t>(runnerUp->GetId()),
                                                     static_cast<uint32_t>(runnerUp->GetEliminationCause()));
                m_timer.SetRunning(true);
            }
        }
    }
    // The tile height indicator is hidden in every mode, tutorial included.
    m_services.hud->SetTileHeightIndicatorVisible(false);
    if (tutorial)
    {
        InterfaceModeTable* modes = context.GetInterfaceModes();
        // The tutorial-end mode is requested only when it is not already current.
        if (modes != nullptr && modes->GetCurrentIndex() != kModeTutorialEnd)
            modes->RequestMode(kModeTutorialEnd);
        context.SetSubState(kSubStateTutorialOver);
        context.GetListener()->OnMatchOver(winner);
        Finish();
        return;
    }
    SetStarted(true);
}

void MatchOverAction::Update()
{
    GameContext& context = *GetContext();
    GetWorldViewOf(context).UpdateCameraControl(3);
    m_timer.Update();
    // Without a running timer the time counts as up at once; otherwise it is up after
    // kPresentSeconds.
    const bool timeUp = !m_timer.IsRunning() || m_timer.GetElapsed() >= kPresentSeconds;
    // A kept id of 0 means no result sound was started, so there is nothing to wait for.
    const bool soundDone = m_sound == 0 || !m_services.audio->IsPlaying(m_sound);
    // The settings page holds the end of the match while it saves.
    if (context.IsPauseMenuOpen() || context.GetMatch()->IsDisplayChangePending() || !timeUp ||
        m_services.progress->IsNotificationPending() || !soundDone ||
        m_services.progress->IsAchievementsBusy() || context.GetSubState() != 0)
        return;
    // Both popups are hidden, whichever one was shown.
    m_services.hud->HideVictoryPopup();
    m_services.hud->HideEliminationPopup();
    if (InterfaceModeTable* modes = context.GetInterfaceModes())
        modes->RequestMode(kModeInspect);
    MatchMenu& menu = context.GetApp()->GetMatchMenu();
    menu.SwitchPage(kPagePostGameFinished);
    menu.Activate();
    context.SetSubState(kSubStateOver);
    Finish();
}
