/*
 * Runs one match as a game state. StartFromLevel or StartFromRoom builds the match, and
 * CommonSetup then creates the presentation objects, connects the listeners and trackers and
 * queues the first turn. Update drives the clock, the sub-state and the sequencers each frame;
 * pages over the match pause and resume it; ExitMatch hands control back to the application. The
 * presentation, trackers, audio, HUD and profile given as null are replaced by null versions
 * through OrNull, and a missing application is replaced through App. Room events and menu buttons
 * arrive through delegates; m_subState decides which parts of the frame run and which events take
 * effect.
 */
#include "game/match/play/PlayState.h"

#include <cstdio>

#include "Core/Timer.h"
#include "game/ai/AIWorld.h"
#include "game/ai/AiExport.h"
#include "game/match/events/GameEventBroadcaster.h"
#include "game/match/events/StartTurnEvent.h"
#include "game/match/events/TurnNoticeEvent.h"
#include "game/match/play/ContactTracker.h"
#include "game/match/play/MatchApplication.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/play/MatchMessageReceiver.h"
#include "game/match/play/MatchOnline.h"
#include "game/match/play/MatchProfile.h"
#include "game/match/play/MatchTrackers.h"
#include "game/match/play/MenuButtonListener.h"
#include "game/match/play/NullMatchApplication.h"
#include "game/match/play/NullMatchPresentation.h"
#include "game/match/play/NullMatchProfile.h"
#include "game/match/play/NullMatchTrackers.h"
#include "game/match/play/PendingRankedResult.h"
#include "game/match/play/RemoteCommandGate.h"
#include "game/match/play/RemoteWorldLog.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/match/play/Soundtrack.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/EventDescription.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/match/turns/MatchAiView.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullMatchHud.h"
#include "game/match/turns/RoomSettings.h"
#include "game/match/turns/RuleQueries.h"

namespace
{
// Input actions the play state reads: the pause key, and the click that skips
// the intro.
constexpr uint32_t kActionPause = 30;
constexpr uint32_t kActionClick = 37;

// Session errors that change the match.
constexpr uint32_t kErrorSignedOut = 5;
constexpr uint32_t kErrorRoomClosed = 6;
constexpr uint32_t kErrorNetworkFailure = 10;

// Passed to SetEnabledButtons for every match that is not a tutorial.
constexpr uint32_t kAllBuildButtons = 1023;
// Compared with m_matchType; only a ranked match stores a pending result.
constexpr uint32_t kMatchTypeRanked = 1;
// The kind of a room slot that holds a member on another machine (SlotKind).
constexpr int32_t kRemoteSlotKind = 5;

const char* const kDialogButton = "btnRight";
const char* const kSignedOutLabel = "Label_YouAreSignedOut";

// One static Null object exists per instantiation and is shared by every play state given no
// service of that kind, so the returned reference stays valid for the whole program.
template <class T, class Null> T& OrNull(T* given)
{
    static Null stand_in;
    return given != nullptr ? *given : stand_in;
}

// The delegates: each passes one signal on to the play state that owns it.
class ErrorDelegate final : public RoomEventListener
{
public:
    // Each delegate holds a plain reference to its play state, so it must leave every signal
    // before that state is destroyed; DisconnectListeners in the destructor does this.
    explicit ErrorDelegate(PlayState& owner) : m_owner(owner) {}
    void OnSessionError(uint32_t code) override { m_owner.OnSessionError(code); }

private:
    PlayState& m_owner;
};

class MemberLeftDelegate final : public RoomEventListener
{
public:
    explicit MemberLeftDelegate(PlayState& owner) : m_owner(owner) {}
    void OnMemberLeft(uint64_t memberId) override { m_owner.OnMemberLeft(memberId); }

private:
    PlayState& m_owner;
};

class MatchMessageDelegate final : public RoomEventListener
{
public:
    explicit MatchMessageDelegate(PlayState& owner) : m_owner(owner) {}
    void OnMatchMessage(uint64_t senderId, uint32_t kind, ByteReader* reader) override
    {
        // The relay passes a pointer; a message without a reader is ignored.
        if (reader != nullptr)
            m_owner.OnMatchMessage(senderId, kind, *reader);
    }

private:
    PlayState& m_owner;
};

class OwnerChangedDelegate final : public RoomEventListener
{
public:
    explicit OwnerChangedDelegate(PlayState& owner) : m_owner(owner) {}
    void OnOwnerChanged(uint64_t ownerId) override { m_owner.OnOwnerChanged(ownerId); }

private:
    PlayState& m_owner;
};

class MemberDataDelegate final : public RoomEventListener
{
public:
    explicit MemberDataDelegate(PlayState& owner) : m_owner(owner) {}
    void OnMemberDataBytes(uint64_t memberId, ByteReader* data, bool* accepted) override
    {
        // Both pointers must be present; otherwise the update is ignored and accepted is left
        // untouched.
        if (data != nullptr && accepted != nullptr)
            m_owner.OnMemberData(memberId, *data, *accepted);
    }

private:
    PlayState& m_owner;
};

class ButtonDelegate final : public MenuButtonListener
{
public:
    explicit ButtonDelegate(PlayState& owner) : m_owner(owner) {}
    void OnMenuButtonReleased(const String& buttonName) override { m_owner.OnMenuButton(buttonName); }

private:
    PlayState& m_owner;
};
} // namespace

PlayState::PlayState(const GameModeRecord& mode, uint32_t showCampaignStory, uint32_t levelIndex,
                     const PlayStateServices& services)
    : m_gameClock(CreateTimer(true)), m_mode(mode), m_showCampaignStory(showCampaignStory),
      m_levelIndex(levelIndex),
      m_presentation(OrNull<MatchPresentation, NullMatchPresentation>(services.presentation)),
      m_trackers(OrNull<MatchTrackers, NullMatchTrackers>(services.trackers)),
      m_audio(OrNull<MatchAudio, NullMatchAudio>(services.audio)),
      m_hud(OrNull<MatchHud, NullMatchHud>(services.hud)),
      m_profile(OrNull<MatchProfile, NullMatchProfile>(services.profile)), m_remoteLog(services.remoteLog),
      m_computerPlaysLocalTurns(services.computerPlaysLocalTurns)
{
    // The soundtrack and contact tracker exist before any match is set up, so Update can run the
    // tracker even when starting fails.
    m_soundtrack = m_presentation.CreateSoundtrack();
    m_contactTracker = m_presentation.CreateContactTracker();
    m_delayedCallbacks = MakeOwned<DelayedCallbacks>();
    // The state begins with every timer and the match audio group unpaused.
    PauseAllTimers(false);
    m_audio.SetGroupPaused(MatchAudio::kMatchGroup, false);
}

PlayState::~PlayState()
{
    // A play state deleted without leaving its match (the application shutting
    // down, a match replaced) must not stay on the signals it listens to.
    DisconnectListeners();
    // The delegates are released only after DisconnectListeners, which needs them to find the
    // entries it removes.
    m_buttonDelegate = SharedPtr<MenuButtonListener>();
    m_errorDelegate = SharedPtr<RoomEventListener>();
    m_memberLeftDelegate = SharedPtr<RoomEventListener>();
    m_matchMessageDelegate = SharedPtr<RoomEventListener>();
    m_ownerChangedDelegate = SharedPtr<RoomEventListener>();
    m_memberDataDelegate = SharedPtr<RoomEventListener>();
    m_delayedCallbacks.Reset();
    m_contactTracker.Reset();
    m_pendingRankedResult.Reset();
    m_roomSettings.Reset();
    m_soundtrack.Reset();
    m_achievementTrackers = SharedPtr<GameEventListener>();
    m_titleTrackers = SharedPtr<GameEventListener>();
    m_broadcaster.Reset();
    m_mapUnlockTracker = SharedPtr<GameEventListener>();
    // The gate is released before the match it was built over.
    m_remoteCommands.Reset();
    m_match.Reset();
    m_sequencers.Reset();
    m_worldView = SharedPtr<WorldView>();
    m_interfaceModes.Reset();
}

PhysicsWorld* PlayState::GetPhysicsWorld()
{
    // The presentation may make no tracker; then there is no physics world either.
    return m_contactTracker ? m_contactTracker->GetPhysicsWorld() : nullptr;
}

MatchApplication& PlayState::App() const
{
    // Without an application every call goes to this shared NullMatchApplication, whose menu and
    // online service are null versions.
    static NullMatchApplication none;
    return m_app != nullptr ? *m_app : none;
}

MatchMenu& PlayState::Menu() const
{
    return App().GetMatchMenu();
}

MatchOnline& PlayState::Online() const
{
    return App().GetMatchOnline();
}

// ---------------------------------------------------------------------------
// Starting

void PlayState::StartFromLevel(MatchApplication* app, LevelRecordInterface& level)
{
    m_app = app;
    // The gate built over the previous match is dropped before that match is replaced, so it never
    // refers to a match that is gone.
    m_remoteCommands.Reset();
    m_match.Reset();
    // The match receives this play state as its context, plus the audio, the profile's progress,
    // the HUD and whether the computer plays local turns.
    m_match = NewMatchFromLevel(this, {&m_audio, &m_profile.GetProgress(), &m_hud, m_computerPlaysLocalTurns},
                                level);
    // On failure no match is kept, and Update then runs only the clock, the delayed callbacks and
    // the contact tracker.
    if (!m_match)
    {
        std::fprintf(stderr, "PlayState: the level's match could not be set up\n");
        return;
    }
    CommonSetup();
}

void PlayState::StartFromRoom(MatchApplication* app, const RoomSettings& room, const PlayerOrder& order,
                              uint32_t localSlot, bool isHost, uint32_t seedLow, uint32_t seedHigh,
                              uint32_t hostSlot, uint32_t levelIndex)
{
    m_app = app;
    m_remoteCommands.Reset();
    m_match.Reset();
    m_match = NewMatchFromRoom(this, {&m_audio, &m_profile.GetProgress(), &m_hud, m_computerPlaysLocalTurns},
                               room, order, localSlot, isHost, seedLow, seedHigh, hostSlot, levelIndex);
    m_localSlot = localSlot;
    m_roomHost = isHost;
    // The room is copied, and only the copy's ready flags are cleared below; this copy is what
    // ExitMatch later hands back to the game room.
    m_roomSettings = MakeOwned<RoomSettings>(room);
    m_queuedRoom = room.queued;
    m_turnTimeType = static_cast<uint32_t>(room.turnTimeLimit);
    for (RoomSlot& slot : m_roomSettings->slots)
    {
        if (slot.occupied)
            slot.member.ready = false;
    }
    // The room data is stored even when the match fails, so it can still be taken or handed back.
    if (!m_match)
    {
        std::fprintf(stderr, "PlayState: the room's match could not be set up\n");
        return;
    }
    CommonSetup();
    // The ranked check needs the match, so it runs after CommonSetup.
    RunRankedStartCheck();
}

void PlayState::CommonSetup()
{
    m_match->SetTurnTimerState(2);
    ConnectListeners();
    m_resourceGroup = App().GetResourceGroup();

    m_worldView = m_presentation.CreateWorldView(*this, m_hud);
    if (m_worldView)
        m_worldView->SetupLevelScene(m_mode.visualTheme, m_mode.dayNightCycleOffset);
    m_hud.Init(*this);
    if (m_soundtrack)
        m_soundtrack->SetTheme(m_mode.visualTheme);

    float listenerHeight = 0.0f;
    const MapGrid* grid = m_match->GetMapGrid();
    // The listener height is the highest tile anchor, starting from 0: anchors at y 1.5, 3.0 and
    // 2.0 give 3.0, anchors that are all negative give 0, and without a world view or grid the
    // height stays 0.
    for (uint32_t i = 0; m_worldView && grid != nullptr && i < grid->GetTileCount(); ++i)
    {
        const float height = m_worldView->GetTileAnchorPosition(*grid->TileByIndex(i)).y;
        if (height > listenerHeight)
            listenerHeight = height;
    }
    m_audio.SetListenerHeight(listenerHeight);

    const uint32_t playerCount = m_match->GetPlayerCount();
    // Online() is the sender, so commands added with their send flag on go to the room's peers;
    // NullMatchOnline sends nothing.
    m_sequencers = m_presentation.CreateSequencers(*this, playerCount, Online());
    if (m_sequencers)
    {
        // The gate is built over the match and the sequencers and exists only when they do;
        // OnMatchMessage ignores messages while it is missing.
        m_remoteCommands = MakeOwned<RemoteCommandGate>(*m_match, *m_sequencers);
        m_sequencers->SetSendEnabled(true);
        for (uint32_t i = 0; i < playerCount; ++i)
        {
            const Player* player = m_match->GetPlayer(i);
            // Each remote player gets a TurnNoticeEvent queued with the send flag off, so it stays
            // on this machine.
            if (player != nullptr && player->IsRemote())
                m_sequencers->AddEvent(i, SharedPtr<GameEvent>(new TurnNoticeEvent(i)), false);
        }
    }

    m_interfaceModes = m_presentation.CreateInterfaceModes(*this);
    m_broadcaster = MakeOwned<GameEventBroadcaster>();
    m_mapUnlockTracker = m_trackers.CreateMapUnlockTracker(*this);
    m_broadcaster->AddListener(m_mapUnlockTracker);
    m_achievementTrackers = m_trackers.CreateAchievementTrackers(*this);
    m_broadcaster->AddListener(m_achievementTrackers);
    m_titleTrackers = m_trackers.CreateTitleTrackers(*this);
    m_broadcaster->AddListener(m_titleTrackers);

    // In a tutorial the level's script joins the listeners and the build buttons keep whatever the
    // match set up; every other mode enables all of them.
    if (m_mode.gameMode == kGameModeTutorial)
        m_broadcaster->AddListener(m_trackers.CreateTutorialScript(*this, m_levelIndex));
    else
        m_match->GetBuildMenu().SetEnabledButtons(kAllBuildButtons);

    if (m_interfaceModes)
        m_interfaceModes->SetMode(InterfaceModeTable::kWaitingMode);

    const uint32_t current = m_match->GetCurrentPlayer();
    if (m_sequencers)
    {
        // The camera move, when the world view makes one, is queued on the current player's
        // sequencer ahead of the StartTurnEvent.
        SharedPtr<GameEvent> cameraMove =
            m_worldView ? m_worldView->MakeCameraMoveToPlayerEvent(current) : SharedPtr<GameEvent>();
        if (cameraMove)
            m_sequencers->AddEvent(current, cameraMove, false);
        m_sequencers->AddEvent(current, SharedPtr<GameEvent>(new StartTurnEvent()), false);
    }

    // Only the value 1 shows the campaign story first; any other value goes to the intro.
    m_subState = m_showCampaignStory == 1 ? kSubStateCampaignStory : kSubStateIntro;
    m_campaignStoryShown = false;
}

void PlayState::ConnectListeners()
{
    // Disconnecting first keeps a second call from leaving the old delegates on the signals.
    DisconnectListeners();
    m_errorDelegate = SharedPtr<RoomEventListener>(new ErrorDelegate(*this));
    m_memberLeftDelegate = SharedPtr<RoomEventListener>(new MemberLeftDelegate(*this));
    m_matchMessageDelegate = SharedPtr<RoomEventListener>(new MatchMessageDelegate(*this));
    m_ownerChangedDelegate = SharedPtr<RoomEventListener>(new OwnerChangedDelegate(*this));
    m_memberDataDelegate = SharedPtr<RoomEventListener>(new MemberDataDelegate(*this));
    m_buttonDelegate = SharedPtr<MenuButtonListener>(new ButtonDelegate(*this));

    // The online service and the menu are remembered, so DisconnectListeners removes the delegates
    // from these same objects even if m_app changes in the meantime.
    m_connectedOnline = &Online();
    RoomEventRelay& events = m_connectedOnline->GetRoomEvents();
    events.Errors().Connect(m_errorDelegate);
    events.MembersLeft().Connect(m_memberLeftDelegate);
    events.MatchMessages().Connect(m_matchMessageDelegate);
    events.OwnerChanges().Connect(m_ownerChangedDelegate);
    events.MemberData().Connect(m_memberDataDelegate);
    m_connectedMenu = &Menu();
    m_connectedMenu->ConnectButtonReleased(m_buttonDelegate);
}

void PlayState::DisconnectListeners()
{
    if (m_connectedMenu != nullptr)
        m_connectedMenu->DisconnectButtonReleased(m_buttonDelegate);
    m_connectedMenu = nullptr;
    if (m_connectedOnline != nullptr)
    {
        RoomEventRelay& events = m_connectedOnline->GetRoomEvents();
        events.Errors().Disconnect(m_errorDelegate);
        events.MembersLeft().Disconnect(m_memberLeftDelegate);
        events.MatchMessages().Disconnect(m_matchMessageDelegate);
        events.OwnerChanges().Disconnect(m_ownerChangedDelegate);
        events.MemberData().Disconnect(m_memberDataDelegate);
    }
    m_connectedOnline = nullptr;
}

// ---------------------------------------------------------------------------
// The frame

void PlayState::RunGameClock()
{
    // The clock starts on the first frame and again whenever something has stopped it.
    if (!m_gameClock.IsRunning())
        m_gameClock.SetRunning(true);
    m_gameClock.Update();
}

void PlayState::Update()
{
    RunGameClock();
    m_delayedCallbacks->Update();
    // The tracker runs each frame, even without a match.
    if (m_contactTracker)
        m_contactTracker->Update(GetFrameDelta());
    if (!m_match)
        return;

    UpdateSubState();
    // The gate's Release runs before the sequencers update, within the same frame.
    if (m_remoteCommands)
        m_remoteCommands->Release();
    // The sequencers stay still during the intro and the campaign story, so the camera move and
    // StartTurnEvent queued at setup wait until play begins.
    if (m_subState != kSubStateIntro && m_subState != kSubStateCampaignStory && m_sequencers)
        m_sequencers->UpdateAll();
    if (m_worldView)
        m_worldView->Update();
    if (m_soundtrack)
        m_soundtrack->Update();

    // A pending ranked result is advanced each frame and released once its write is idle.
    if (m_pendingRankedResult)
    {
        m_pendingRankedResult->Update();
        if (m_pendingRankedResult->IsIdle())
            m_pendingRankedResult.Reset();
    }
}

void PlayState::UpdateSubState()
{
    switch (m_subState)
    {
    case kSubStatePlaying:
        if (m_interfaceModes)
            m_interfaceModes->Update();
        // The turn timer runs only in the playing sub-state; the intro and the ended tutorial
        // leave it alone.
        m_match->UpdateTurnTimer();
        break;
    case kSubStateTutorialOver:
        if (m_interfaceModes)
            m_interfaceModes->Update();
        break;
    case kSubStateConnectionLost:
        // The signed-out dialog waits until no profile save is running, and clearing the flag
        // shows it only once.
        if (!m_profile.IsSaving() && m_signedOutDialogPending)
        {
            Menu().Activate();
            Menu().SwitchPage(MatchMenu::kPageEmpty);
            Menu().ShowLargeDialog(0, kSignedOutLabel);
            m_signedOutDialogPending = false;
        }
        break;
    case kSubStateIntro:
        EndIntroIfDone();
        break;
    case kSubStateCampaignStory:
        // The story page is opened only once; nothing here moves the state out of this sub-state.
        if (!m_campaignStoryShown)
        {
            OpenCampaignStory();
            m_campaignStoryShown = true;
        }
        break;
    default:
        break;
    }
}

void PlayState::EndIntroIfDone()
{
    // A click skips the intro only in a match that waits for nobody else.
    const bool skipped =
        App().IsInputActionReleased(kActionClick) && !m_pauseMenuOpen && m_mode.gameMode != kGameModeOnline;
    // The intro ends when the world view's intro camera has finished or a click skips it; without
    // a world view only a skip ends it.
    if (!(m_worldView && m_worldView->IsIntroCameraFinished()) && !skipped)
        return;
    if (m_soundtrack)
        m_soundtrack->Start();
    // SkipIntro is called even when the camera has finished by itself.
    if (m_worldView)
        m_worldView->SkipIntro();
    m_subState = kSubStatePlaying;
    if (m_mode.gameMode == kGameModeTutorial && m_broadcaster)
        m_broadcaster->OnTutorialStarted();
}

bool PlayState::CheckPauseInput()
{
    // Returns true when pausing does not apply (outside play and the intro, or while a menu page
    // is up) and when the pause key opens the menu; it returns false only when neither holds.
    if ((m_subState != kSubStatePlaying && m_subState != kSubStateIntro) || Menu().IsActive())
        return true;
    if (App().IsInputActionPressed(kActionPause))
    {
        OpenPauseMenu();
        return true;
    }
    return false;
}

bool PlayState::IsMatchOver() const
{
    return m_subState == kSubStatePostGame || m_subState == kSubStateTutorialOver;
}

GameEventListener* PlayState::GetListener()
{
    return m_broadcaster.Get();
}

void PlayState::ClearCollapseValues()
{
    m_collapseValues[0] = 0.0f;
    m_collapseValues[1] = 0.0f;
}

// ---------------------------------------------------------------------------
// Pages over the match

bool PlayState::DisableInterfaceModes()
{
    // Returns whether this call turned the modes off, so a caller restores only what it disabled;
    // with no modes, or modes already off, it returns false.
    if (!m_interfaceModes || !m_interfaceModes->IsEnabled())
        return false;
    m_interfaceModes->SetEnabled(false);
    return true;
}

bool PlayState::OpenOverlayPage(uint32_t page)
{
    // An online match goes on for the other players while a page is shown.
    // A page opened over another finds the match paused already; pausing
    // again would record every timer as stopped, and none would run again
    // when the page closes.
    if (m_mode.gameMode != kGameModeOnline && !m_pauseMenuOpen)
    {
        PauseAllTimers(true);
        m_audio.SetGroupPaused(MatchAudio::kMatchGroup, true);
    }
    const bool wasEnabled = DisableInterfaceModes();
    // A page opened over another one keeps what the first found: the modes
    // were already off then, and closing must turn them back on.
    if (!m_pauseMenuOpen)
        m_modesWereEnabled = wasEnabled;
    m_pauseMenuOpen = true;
    Menu().Activate();
    Menu().SwitchPage(page);
    BuildMenu* buildMenu = m_match ? &m_match->GetBuildMenu() : nullptr;
    // The HUD is told whether the build menu was active before the menu is switched off below; the
    // order matters, because afterwards it would always read inactive.
    m_hud.SetPaused(true, buildMenu != nullptr && buildMenu->IsActive(),
                    m_mode.gameMode == kGameModeTutorial);
    if (buildMenu != nullptr)
        buildMenu->SetActive(false);
    // For a page opened over another page this is false, since the first page already turned the
    // modes off.
    return wasEnabled;
}

void PlayState::OpenPauseMenu()
{
    OpenOverlayPage(MatchMenu::kPagePause);
    Menu().PlayMenuSound(MatchMenu::kSoundPauseOpen);
}

bool PlayState::OpenContinuePopup()
{
    return OpenOverlayPage(MatchMenu::kPageContinuePopup);
}

bool PlayState::OpenTutorialFailPopup()
{
    return OpenOverlayPage(MatchMenu::kPageTutorialFailPopup);
}

bool PlayState::OpenCampaignStory()
{
    return OpenOverlayPage(MatchMenu::kPageCampaignStory);
}

void PlayState::CloseOverlayPage()
{
    m_pauseMenuOpen = false;
    // Only an offline match was paused, so only it resumes; one close ends every stacked page,
    // because m_pauseMenuOpen is a single flag.
    if (m_mode.gameMode != kGameModeOnline)
    {
        PauseAllTimers(false);
        m_audio.SetGroupPaused(MatchAudio::kMatchGroup, false);
    }
    if (m_modesWereEnabled && m_interfaceModes)
        m_interfaceModes->SetEnabled(true);
    Menu().Deactivate();
    const Player* current = m_match ? m_match->GetPlayer(m_match->GetCurrentPlayer()) : nullptr;
    // The build menu comes back only when the current player sits at this machine.
    const bool localTurn = current != nullptr && current->IsLocal();
    m_hud.SetPaused(false, localTurn, m_mode.gameMode == kGameModeTutorial);
    if (m_match)
        m_match->GetBuildMenu().SetActive(localTurn);
}

void PlayState::ResetSubState()
{
    // Closing the page first also resumes timers and audio in an offline match.
    CloseOverlayPage();
    m_subState = kSubStateIntro;
}

// ---------------------------------------------------------------------------
// Leaving

void PlayState::LeaveMatch()
{
    // The room is left only in an online match set to do so and not already leaving; after a
    // session error has set m_leaving, it is not left again here.
    if (m_mode.gameMode == kGameModeOnline && m_leaveRoomOnExit && !m_leaving)
        Online().LeaveRoom();
    ExitMatch(kExitMainMenu);
}

void PlayState::ExitMatch(MatchExit exit)
{
    MatchApplication& app = App();
    // Cleanup comes before navigation: the AI time limit is reset, the match audio is unpaused and
    // then stopped, and the HUD indicators are cleared.
    app.SetAiTimeLimit(0.0f);
    m_audio.SetGroupPaused(MatchAudio::kMatchGroup, false);

    m_hud.ClearMoveIndicatorTile();
    m_hud.ClearSoldierBuildIndicator();
    m_hud.ClearShellBuildIndicator();
    m_audio.StopAllSounds();
    if (m_soundtrack)
        m_soundtrack->Stop();

    // The listeners go before the application switches, so no room event or button press reaches
    // this state afterwards.
    DisconnectListeners();
    app.SetJoinOnHold(true);
    // Restarting or advancing a tutorial saves no progress; every other exit does.
    if (exit != kExitRestartTutorial && exit != kExitNextTutorial)
        m_profile.SaveProgress();

    switch (exit)
    {
    case kExitMainMenu:
        app.ReturnToMainMenu();
        break;
    case kExitGameRoom:
        // The room settings are moved out, leaving m_roomSettings empty, so a later
        // TakeRoomSettings gets nothing.
        app.ReturnToGameRoom(static_cast<OwnerPtr<RoomSettings>&&>(m_roomSettings));
        break;
    case kExitCampaign:
        app.GoToCampaign();
        break;
    case kExitCredits:
        app.GoToCredits();
        break;
    case kExitRestartTutorial:
        app.StartLevel(m_levelIndex);
        break;
    case kExitNextTutorial:
        // The next tutorial is the current index plus one: level 4 starts level 5.
        app.StartLevel(m_levelIndex + 1);
        break;
    case kExitTutorialMenu:
        app.GoToTutorialMenu();
        break;
    }
}

void PlayState::TakeRoomSettings(OwnerPtr<RoomSettings>& out)
{
    // Afterwards this state holds no room settings, so OnPlayerLeft and OnMemberData do nothing.
    out = static_cast<OwnerPtr<RoomSettings>&&>(m_roomSettings);
}

// ---------------------------------------------------------------------------
// The room's events

void PlayState::OnSessionError(uint32_t code)
{
    // The code is always recorded, because OnMenuButton later chooses the exit from it.
    m_sessionError = code;
    // Once the match is decided its result stands on this machine alone: a
    // lost link only ends the room, and the results page still saves the
    // ranked result (the stored pessimistic one would count a win as a loss).
    const bool lost = code == kErrorSignedOut || code == kErrorNetworkFailure;
    // For example, a network failure during play moves to the connection-lost sub-state and pauses
    // everything; the same failure after a decided match, or a closed room, only sets m_leaving;
    // any other code is only recorded.
    if (lost && !(m_match && IsMatchDecided(*m_match)))
    {
        m_leaving = true;
        m_subState = kSubStateConnectionLost;
        PauseAllTimers(true);
        m_audio.SetGroupPaused(MatchAudio::kMatchGroup, true);
        DisableInterfaceModes();
    }
    else if (lost || code == kErrorRoomClosed)
        m_leaving = true;
}

void PlayState::OnMenuButton(const String& buttonName)
{
    // Only the dialog's right button in the connection-lost sub-state is handled; every other
    // release is ignored.
    if (m_subState != kSubStateConnectionLost || !(buttonName == String(kDialogButton)))
        return;
    Menu().HideLargeDialog();
    // Signed out goes straight to the main menu; a network failure goes through LeaveMatch, which,
    // with m_leaving already set, does not call LeaveRoom. Any other recorded code only hides the
    // dialog.
    if (m_sessionError == kErrorSignedOut)
        ExitMatch(kExitMainMenu);
    else if (m_sessionError == kErrorNetworkFailure)
        LeaveMatch();
}

Vector<uint32_t> PlayState::FindHumanPlayers(uint64_t id) const
{
    Vector<uint32_t> found;
    if (!m_match)
        return found;
    // One id can match several players: with players 0 and 2 at member id 9, FindHumanPlayers(9)
    // gives {0, 2}. Computer players are never returned.
    for (uint32_t i = 0; i < m_match->GetPlayerCount(); ++i)
    {
        const Player* player = m_match->GetPlayer(i);
        if (player != nullptr && !player->IsComputer() && player->GetNetworkId() == id)
            found.PushBack(i);
    }
    return found;
}

void PlayState::OnMemberLeft(uint64_t memberId)
{
    bool showNotice = false;
    for (uint32_t index : FindHumanPlayers(memberId))
    {
        // OnPlayerLeft frees the member's room slot before the player is marked left.
        OnPlayerLeft(index);
        Player* player = m_match->GetPlayer(index);
        player->MarkLeft();
        m_hud.ClearPlayerName(index);
        // The notice is shown at most once per member, and only when one of its players was still
        // in the match, was not the current player, and left during play or the intro.
        if (!player->IsEliminated() && (m_subState == kSubStatePlaying || m_subState == kSubStateIntro) &&
            index != m_match->GetCurrentPlayer())
            showNotice = true;
    }
    if (showNotice && m_worldView)
        m_worldView->ShowMemberLeftNotice(memberId);
}

void PlayState::OnPlayerLeft(uint32_t playerIndex)
{
    const Player* player = m_match ? m_match->GetPlayer(playerIndex) : nullptr;
    if (player == nullptr || !m_roomSettings)
        return;
    for (RoomSlot& slot : m_roomSettings->slots)
    {
        // Only the first occupied remote slot with this id is emptied; a local slot is never
        // cleared here.
        if (SlotKind(slot, static_cast<int32_t>(m_localSlot)) == kRemoteSlotKind && slot.occupied &&
            slot.member.userId == player->GetNetworkId())
        {
            slot.member = RoomMember();
            slot.occupied = false;
            return;
        }
    }
}

void PlayState::OnMatchMessage(uint64_t senderId, uint32_t kind, ByteReader& reader)
{
    // The seat, the archive and the board are checked there; a bad message
    // is dropped and logged.
    if (m_match && m_remoteCommands)
        ReceiveMatchMessage(*m_match, *m_remoteCommands, senderId, kind, reader);
}

void PlayState::OnOwnerChanged(uint64_t ownerId)
{
    if (!m_match)
        return;
    // Every owner flag is cleared first, so afterwards only the new owner's human players carry
    // it.
    for (uint32_t i = 0; i < m_match->GetPlayerCount(); ++i)
    {
        if (Player* player = m_match->GetPlayer(i))
            player->SetRoomOwner(false);
    }
    for (uint32_t index : FindHumanPlayers(ownerId))
    {
        Player* player = m_match->GetPlayer(index);
        player->SetRoomOwner(true);
        // An owner seated at this machine makes it the host; nothing here sets m_roomHost back to
        // false.
        if (player->IsLocal())
            m_roomHost = true;
    }
}

void PlayState::OnMemberData(uint64_t memberId, ByteReader& data, bool& accepted)
{
    // Member data is handled only in a queued room whose settings are still held; otherwise
    // accepted is left unchanged.
    if (m_queuedRoom && m_roomSettings)
        Online().HandleMemberUpdate(*m_roomSettings, m_roomHost, m_localSlot, memberId, data, accepted);
}

// ---------------------------------------------------------------------------
// Ranked start, listeners, the remote log

void PlayState::CheckRankedStart()
{
    // The check runs only during play or the intro.
    if (m_subState == kSubStatePlaying || m_subState == kSubStateIntro)
        RunRankedStartCheck();
}

void PlayState::RunRankedStartCheck()
{
    if (!m_match || m_matchType != kMatchTypeRanked)
        return;
    const Player* local = nullptr;
    // The loop does not stop, so the last local player found is the one recorded.
    for (uint32_t i = 0; i < m_match->GetPlayerCount(); ++i)
    {
        const Player* player = m_match->GetPlayer(i);
        if (player != nullptr && player->IsLocal())
            local = player;
    }
    // Room settings come from peers: a ranked room without a person here
    // records nothing rather than a result for somebody else.
    if (local == nullptr || local->IsEliminated())
        return;
    // The service may return nothing, and then no result is stored.
    m_pendingRankedResult = Online().CreatePendingRankedResult();
    if (m_pendingRankedResult)
        m_pendingRankedResult->Record(static_cast<uint32_t>(local->GetId()), *m_match);
}

void PlayState::NotifyMapUnlockWon(uint32_t playerIndex)
{
    if (m_mapUnlockTracker)
        m_mapUnlockTracker->OnMatchWon(playerIndex);
}

void PlayState::NotifyTitlesWon(uint32_t playerIndex)
{
    if (m_titleTrackers)
        m_titleTrackers->OnMatchWon(playerIndex);
}

void PlayState::NotifyAchievementsWon(uint32_t playerIndex)
{
    if (m_achievementTrackers)
        m_achievementTrackers->OnMatchWon(playerIndex);
}

void PlayState::OnEventCompleted(const GameEvent& event)
{
    // Only events that end a player action are logged.
    if (!m_match || !EventEndsAction(event))
        return;
    // What each completed player action did, for whoever reads the log:
    // its name, the tiles it involves and its count where it has them.
    const EventDescription done = DescribeEvent(event, *m_match);
    // Only descriptions that have a first tile name are printed.
    if (done.firstTileName.CStr()[0] != '\0')
        std::fprintf(stderr, "match: %s done: %s %s %d\n", done.name.CStr(), done.firstTileName.CStr(),
                     done.secondTileName.CStr(), done.count);
    // The remote log needs both a log object and the application's permission.
    if (m_remoteLog == nullptr || !App().IsRemoteLoggingEnabled())
        return;
    // The snapshot is built from the match's tile graph and filled by the export; a failed export
    // is printed and nothing is sent.
    AIWorld snapshot(m_match->GetTileGraph());
    const AiExportResult exported = ExportMatchToAiWorld(snapshot, MatchAiView(*m_match));
    if (!exported.IsOk())
    {
        std::fprintf(stderr, "PlayState: no world-state log: %s\n", exported.Describe().CStr());
        return;
    }
    // The event is described again here for the send.
    m_remoteLog->Send(snapshot, DescribeEvent(event, *m_match), App().GetRemoteLogHost());
}
