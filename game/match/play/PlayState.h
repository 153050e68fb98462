#pragma once

#include <cstdint>

#include "Core/DelayedCallbacks.h"
#include "Core/OwnerPtr.h"
#include "Core/PausableTimer.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "game/match/play/PlayStateServices.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"

class ByteReader;
class GameEventBroadcaster;
class MatchAudio;
class MatchHud;
class MatchMenu;
class MatchOnline;
class MatchPresentation;
class MatchProfile;
class MatchTrackers;
class MenuButtonListener;
class PendingRankedResult;
class RemoteCommandGate;
class RemoteWorldLog;
class RoomEventListener;

// The play state's sub-states (GameContext::GetSubState).
enum PlaySubState : uint32_t
{
    kSubStatePlaying = 0,
    kSubStatePostGame = 1,
    kSubStateTutorialOver = 2,
    kSubStateConnectionLost = 4,
    kSubStateIntro = 5,
    kSubStateCampaignStory = 6,
};

// The ways of leaving a match (PlayState::ExitMatch).
enum MatchExit : uint32_t
{
    kExitMainMenu = 0,
    kExitGameRoom = 1,
    kExitCampaign = 2,
    kExitCredits = 3,
    kExitRestartTutorial = 4,
    kExitNextTutorial = 5,
    kExitTutorialMenu = 6,
};

// PlayState: one running match and everything that belongs to it: the match
// itself, its world view, action sequencers, interface modes, listeners,
// game clock, soundtrack, contact tracker and delayed callbacks. The
// application makes one per match, starts it from a game room or a level,
// updates it once per frame and deletes it when the match is left.
//
// Each frame it runs the game clock and a small sub-state machine (intro,
// campaign story, playing, post-game, tutorial over, connection lost) that
// decides what is updated; it opens and closes the pages shown over the
// match, connects the match to the online service's room events and the
// front-end menu's buttons, takes the peers' match messages in (checked by
// ReceiveMatchMessage), and leaves the match in one of seven ways.
//
// Every listener it connects is disconnected when the match is left and, at
// the latest, when the play state is destroyed, so no signal ever reaches a
// play state that is gone.
class PlayState final : public GameContext
{
public:
    PlayState(const GameModeRecord& mode, uint32_t showCampaignStory, uint32_t levelIndex,
              const PlayStateServices& services = {});
    ~PlayState() override;

    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    void StartFromRoom(MatchApplication* app, const RoomSettings& room, const PlayerOrder& order,
                       uint32_t localSlot, bool isHost, uint32_t seedLow, uint32_t seedHigh,
                       uint32_t hostSlot, uint32_t levelIndex) override;
    void StartFromLevel(MatchApplication* app, LevelRecordInterface& level) override;

    uint32_t GetSubState() const override { return m_subState; }
    void SetSubState(uint32_t subState) override { m_subState = subState; }
    bool CheckPauseInput() override;
    bool IsMatchOver() const override;
    void Update() override;

    InterfaceModeTable* GetInterfaceModes() override { return m_interfaceModes.Get(); }
    WorldView* GetWorldView() override { return m_worldView.Get(); }
    ActionSequencerSet* GetSequencers() override { return m_sequencers.Get(); }
    MatchFacade* GetMatch() override { return m_match.Get(); }
    const ResourceGroup* GetResourceGroup() const override { return m_resourceGroup; }
    float GetGameTime() const override { return m_gameClock.GetElapsed(); }
    float GetFrameDelta() const override { return m_gameClock.GetClampedDelta(); }
    MatchApplication* GetApp() override { return m_app; }
    void OnEventCompleted(const GameEvent& event) override;
    uint32_t GetGameMode() const override { return m_mode.gameMode; }
    GameEventListener* GetListener() override;
    Soundtrack* GetSoundtrack() override { return m_soundtrack.Get(); }
    void LeaveMatch() override;
    void SetMatchType(uint32_t type) override { m_matchType = type; }
    uint32_t GetMatchType() const override { return m_matchType; }

    bool IsPauseMenuOpen() const override { return m_pauseMenuOpen; }
    void OpenPauseMenu() override;
    bool OpenContinuePopup() override;
    bool OpenTutorialFailPopup() override;
    bool OpenCampaignStory() override;
    void CloseOverlayPage() override;

    void RunGameClock() override;
    void ReturnToRoom() override { ExitMatch(kExitGameRoom); }
    bool IsRoomHost() const override { return m_roomHost; }
    uint32_t GetLocalSlot() const override { return m_localSlot; }
    void SetLocalSlot(uint32_t slot) override { m_localSlot = slot; }
    void OnPlayerLeft(uint32_t playerIndex) override;
    void CheckRankedStart() override;
    bool IsPlaying() const override { return m_subState == kSubStatePlaying; }
    GameModeRecord* GetModeRecord() override { return &m_mode; }
    void ResetSubState() override;
    void SetShowCampaignStory(uint32_t value) override { m_showCampaignStory = value; }
    uint32_t GetShowCampaignStory() const override { return m_showCampaignStory; }
    uint32_t GetCampaignLevel() const override { return m_levelIndex; }
    uint32_t GetLevelIndex() const override { return m_levelIndex; }

    void GoToCampaignMenu() override { ExitMatch(kExitCampaign); }
    void GoToCredits() override { ExitMatch(kExitCredits); }
    void RestartLevel() override { ExitMatch(kExitRestartTutorial); }
    void StartNextLevel() override { ExitMatch(kExitNextTutorial); }
    void GoToTutorialMenu() override { ExitMatch(kExitTutorialMenu); }

    void CollapseNotice() override {}
    void ClearCollapseValues() override;
    ContactTracker* GetContactTracker() override { return m_contactTracker.Get(); }
    PhysicsWorld* GetPhysicsWorld() override;
    bool GetComputerPauses() const override { return m_computerPauses; }
    void SetComputerPauses(bool pauses) override { m_computerPauses = pauses; }
    DelayedCallbacks* GetDelayedCallbacks() override { return m_delayedCallbacks.Get(); }
    void TakeRoomSettings(OwnerPtr<RoomSettings>& out) override;
    void SetLeaveRoomOnExit(bool leave) override { m_leaveRoomOnExit = leave; }
    bool IsQueuedRoom() const override { return m_queuedRoom; }
    uint32_t GetTurnTimeType() const override { return m_turnTimeType; }

    void NotifyMapUnlockWon(uint32_t playerIndex) override;
    void NotifyTitlesWon(uint32_t playerIndex) override;
    void NotifyAchievementsWon(uint32_t playerIndex) override;

    bool IsLeaving() const override { return m_leaving; }

    // Leaves the match: stops planning and sounds, clears the HUD's
    // indicators, disconnects every listener, holds pending joins, saves the
    // progress (not when a tutorial is restarted or continued) and asks the
    // application for the screen of exit.
    void ExitMatch(MatchExit exit);

    // The handlers of the online service's room events and the menu's
    // buttons (connected at set-up).
    void OnSessionError(uint32_t code);
    void OnMenuButton(const String& buttonName);
    void OnMemberLeft(uint64_t memberId);
    void OnMatchMessage(uint64_t senderId, uint32_t kind, ByteReader& reader);
    void OnOwnerChanged(uint64_t ownerId);
    void OnMemberData(uint64_t memberId, ByteReader& data, bool& accepted);

    // The indices of the people (players here or on another machine) whose
    // network id is id, in player order.
    Vector<uint32_t> FindHumanPlayers(uint64_t id) const;

    uint32_t GetSessionError() const { return m_sessionError; }
    bool IsCampaignStoryShown() const { return m_campaignStoryShown; }
    const RoomSettings* GetRoomSettings() const { return m_roomSettings.Get(); }
    const PendingRankedResult* GetPendingRankedResult() const { return m_pendingRankedResult.Get(); }

private:
    MatchApplication& App() const;
    MatchMenu& Menu() const;
    MatchOnline& Online() const;

    void CommonSetup();
    void ConnectListeners();
    void DisconnectListeners();
    void UpdateSubState();
    void EndIntroIfDone();
    bool OpenOverlayPage(uint32_t page);
    void RunRankedStartCheck();

    // Interface-mode processing off; whether it had been on.
    bool DisableInterfaceModes();

    OwnerPtr<InterfaceModeTable> m_interfaceModes;
    SharedPtr<WorldView> m_worldView;
    OwnerPtr<ActionSequencerSet> m_sequencers;
    OwnerPtr<RemoteCommandGate> m_remoteCommands;
    OwnerPtr<MatchFacade> m_match;
    const ResourceGroup* m_resourceGroup = nullptr;
    PausableTimer m_gameClock;
    MatchApplication* m_app = nullptr;
    SharedPtr<GameEventListener> m_mapUnlockTracker;
    OwnerPtr<GameEventBroadcaster> m_broadcaster;
    SharedPtr<GameEventListener> m_titleTrackers;
    SharedPtr<GameEventListener> m_achievementTrackers;
    OwnerPtr<Soundtrack> m_soundtrack;
    uint32_t m_matchType = 0;
    bool m_pauseMenuOpen = false;
    bool m_modesWereEnabled = false;
    OwnerPtr<RoomSettings> m_roomSettings;
    bool m_queuedRoom = false;
    uint32_t m_turnTimeType = 0;
    bool m_roomHost = false;
    uint32_t m_localSlot = 0;
    uint32_t m_subState = kSubStateIntro;
    OwnerPtr<PendingRankedResult> m_pendingRankedResult;
    uint32_t m_sessionError = 0;
    bool m_signedOutDialogPending = true;
    GameModeRecord m_mode;
    bool m_campaignStoryShown = false;
    uint32_t m_showCampaignStory = 0;
    uint32_t m_levelIndex = 0;
    OwnerPtr<ContactTracker> m_contactTracker;
    bool m_computerPauses = true;
    OwnerPtr<DelayedCallbacks> m_delayedCallbacks;
    // The handlers of the room's error, member-left, match-message,
    // owner-changed and member-data signals, and of the menu's buttons.
    SharedPtr<RoomEventListener> m_errorDelegate;
    SharedPtr<RoomEventListener> m_memberLeftDelegate;
    SharedPtr<RoomEventListener> m_matchMessageDelegate;
    SharedPtr<RoomEventListener> m_ownerChangedDelegate;
    SharedPtr<RoomEventListener> m_memberDataDelegate;
    bool m_leaveRoomOnExit = true;
    bool m_leaving = false;
    SharedPtr<MenuButtonListener> m_buttonDelegate;
    // Where the delegates are connected: the menu and the room events of the
    // application the match was started with (null while not connected).
    MatchMenu* m_connectedMenu = nullptr;
    MatchOnline* m_connectedOnline = nullptr;
    float m_collapseValues[2] = {0.0f, 0.0f};

    MatchPresentation& m_presentation;
    MatchTrackers& m_trackers;
    MatchAudio& m_audio;
    MatchHud& m_hud;
    MatchProfile& m_profile;
    // Null: no developers' log was given.
    RemoteWorldLog* m_remoteLog;
    const bool m_computerPlaysLocalTurns;
};
