#include "game/match/play/PlayState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Core/PausableTimer.h"
#include "Core/Timer.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/FakePeerNetwork.h"
#include "fakes/FakePlayStateServices.h"
#include "fakes/ScriptedLobby.h"
#include "game/match/RuleContent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/EventMessage.h"
#include "game/match/events/GameEventBroadcaster.h"
#include "game/match/events/StartTurnEvent.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"
#include "game/network/messages/MemberDataMessage.h"
#include "game/network/session/ClientNetworkSession.h"
#include "game/network/session/HostNetworkSession.h"

namespace
{
constexpr uint64_t kHostId = 100;
constexpr uint64_t kClientId = 200;
constexpr uint32_t kActionPause = 30;
constexpr uint32_t kActionClick = 37;

// One machine of a match: its application, services and play state.
struct Peer
{
    FakeMatchApplication app;
    FakePlayStateServices services;
    OwnerPtr<PlayState> state;

    Peer(uint32_t gameMode, uint32_t levelIndex = 0, uint32_t showCampaignStory = 0)
    {
        GameModeRecord mode;
        mode.gameMode = gameMode;
        mode.visualTheme = 2;
        state = MakeOwned<PlayState>(mode, showCampaignStory, levelIndex, services.Services());
    }

    MatchFacade& Match() { return *state->GetMatch(); }
    TurnFlowSequencers& Sequencers() { return *services.presentation.sequencers; }
    FakeInterfaceModes& Modes() { return *services.presentation.modes; }
    std::vector<std::string>& AppCalls() { return app.calls; }
    std::vector<std::string>& MenuCalls() { return app.menu.calls; }
    // The room-event relay's and the menu's listener entries.
    size_t Listeners() { return app.online.events.GetListenerCount() + app.menu.buttons.GetListenerCount(); }
};

// The playable content's "Duel" level (3 x 2; column 0 the first player's,
// column 2 the second's) seating three, with its gone middle column's first
// tile given back to the third player, so that each player holds soldiers.
class PlayStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        content.AddPlayableContent();
        for (const char* name : {"level_map_Duel.Tile_001", "level_map_Duel.Tile_005"})
            SetInt(content.Staged(name, ""), "num_total_soldiers", 4);
        SetInt(content.Staged("level_map_Duel", ""), "num_players", 3);
        SerialisableObject& campaign = content.Staged("campaign_map_00", "CampaignInfo");
        SetInts(campaign, "faction_player_types", {3, 0, 0});
        SetInts(campaign, "faction_assignments", {0, 1, 2});
        SetInts(content.Staged("tutorial_map_00", "TutorialInfo"), "faction_assignments", {0, 2, 1});
        SerialisableObject& third = content.Staged("level_map_Duel.Tile_003", "");
        SetInt(third, "num_layers", 2);
        SetInt(third, "faction", 3);
        SetInt(third, "num_total_soldiers", 3);
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
        PauseAllTimers(false);
    }

    void TearDown() override { PauseAllTimers(false); }

    static RoomSlot Slot(int32_t index, int32_t type, uint64_t userId, int32_t character)
    {
        RoomSlot slot;
        slot.index = index;
        slot.type = type;
        slot.occupied = true;
        slot.member.name = WString(u"member");
        slot.member.userId = userId;
        slot.member.character = character;
        slot.member.ready = true;
        return slot;
    }

    // The host's person in slot 0, a person on another machine in slot 1 and
    // a computer player in slot 2, as players 0, 1 and 2; 60 s turns.
    static RoomSettings Room(int32_t gameType = 0)
    {
        RoomSettings room;
        room.gameType = gameType;
        room.turnTimeLimit = 0;
        room.slots[0] = Slot(0, kSlotLocal, kHostId, 2);
        room.slots[1] = Slot(1, kSlotOpenOnline, kClientId, 1);
        room.slots[2] = Slot(2, kSlotComputerBeginner, 0, 4);
        return room;
    }

    // Starts peer from Room() on the host (slot 0) or the client (slot 1).
    static void Start(Peer& peer, bool host, const RoomSettings& room = Room())
    {
        peer.state->StartFromRoom(&peer.app, room, PlayerOrder::Identity(3), host ? 0 : 1, host, 7, 9, 0, 0);
        ASSERT_NE(peer.state->GetMatch(), nullptr);
    }

    void Frame(std::initializer_list<Peer*> peers, double seconds = 1.0)
    {
        clock.Advance(seconds);
        for (Peer* peer : peers)
            peer->state->Update();
    }

    // Everything a peer must agree on: the turn, the round, every player's
    // credits, taxis and flags, every tile's state and contents.
    static std::string Board(MatchFacade& match)
    {
        std::ostringstream out;
        out << "turn " << match.GetCurrentPlayer() << " round " << match.GetRoundCount() << " seed "
            << match.GetBehaviourSeed() << "\n";
        for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
        {
            const Player& p = *match.GetPlayer(i);
            out << "player " << i << " credits " << p.GetCredits() << " taxis " << p.GetTaxisAvailable()
                << " eliminated " << p.IsEliminated() << "\n";
        }
        const MapGrid& grid = *match.GetMapGrid();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        {
            const Tile& t = *grid.TileByIndex(i);
            out << "tile " << i << " " << t.GetState() << " " << t.GetLayers() << " " << t.GetOwner() << " "
                << t.GetTotalSoldiers() << "/" << t.GetActiveSoldiers() << " "
                << (t.HasCannon() ? t.GetTotalShells() : 0) << "\n";
        }
        return out.str();
    }

    RuleContent content;
    FakeClock clock;
};

// Set-up from a game room: the room is the play state's, the sequencers send,
// the first turn is queued, every listener is connected.
TEST_F(PlayStateTest, StartsFromARoom)
{
    Peer host(kGameModeOnline);
    Start(host, true, Room(0));
    PlayState& state = *host.state;

    EXPECT_EQ(kSubStateIntro, state.GetSubState());
    EXPECT_EQ(0u, state.GetTurnTimeType());
    EXPECT_TRUE(state.IsRoomHost());
    EXPECT_EQ(60.0f, host.Match().GetRemainingTurnTime());
    ASSERT_NE(state.GetRoomSettings(), nullptr);
    for (const RoomSlot& slot : state.GetRoomSettings()->slots)
        EXPECT_FALSE(slot.member.ready);

    // Turn notice for the remote player, then the camera move and the start
    // of the current player's turn; nothing sent.
    ASSERT_EQ(3u, host.Sequencers().added.size());
    EXPECT_EQ(kEventTurnNotice, host.Sequencers().added[0].type);
    EXPECT_EQ(1u, host.Sequencers().added[0].playerIndex);
    EXPECT_EQ(kEventCameraMove, host.Sequencers().added[1].type);
    EXPECT_EQ(kEventStartTurn, host.Sequencers().added[2].type);
    for (const TurnFlowSequencers::Added& added : host.Sequencers().added)
        EXPECT_FALSE(added.send);
    EXPECT_EQ(std::vector<bool>{true}, host.Sequencers().sendFlags);

    EXPECT_EQ(std::vector<uint32_t>{InterfaceModeTable::kWaitingMode}, host.Modes().set);
    EXPECT_EQ(1023u, host.Match().GetBuildMenu().GetEnabledButtons());
    EXPECT_EQ(std::vector<float>{6.0f}, host.services.audio.listenerHeights); // tile 006 is the highest
    EXPECT_EQ(1u, host.services.Log().Count("scene 2"));
    EXPECT_EQ(1u, host.services.Log().Count("theme 2"));
    EXPECT_EQ(3u, static_cast<GameEventBroadcaster*>(state.GetListener())->GetListenerCount());
    EXPECT_EQ(6u, host.Listeners());
    EXPECT_TRUE(host.services.trackers.tutorialLevels.empty());

    // Taking the room settings hands them over once.
    OwnerPtr<RoomSettings> room;
    state.TakeRoomSettings(room);
    EXPECT_TRUE(room);
    OwnerPtr<RoomSettings> again;
    state.TakeRoomSettings(again);
    EXPECT_FALSE(again);
}

// The services' computer-turn switch reaches the match the play state sets up.
TEST_F(PlayStateTest, ComputerTurnsSwitchReachesTheMatch)
{
    for (const bool on : {false, true})
    {
        Peer peer(kGameModeLocal);
        PlayStateServices services = peer.services.Services();
        services.computerPlaysLocalTurns = on;
        GameModeRecord mode;
        mode.gameMode = kGameModeLocal;
        peer.state = MakeOwned<PlayState>(mode, 0, 0, services);
        Start(peer, true);
        EXPECT_EQ(on, peer.Match().IsLocalTurnByComputer(*peer.Match().GetPlayer(0))) << on;
    }
}

// A tutorial runs its script; a room that cannot be played sets nothing up
// and the frame does nothing.
TEST_F(PlayStateTest, TutorialsAndUnplayableRooms)
{
    Peer tutorial(kGameModeTutorial, 3);
    Start(tutorial, true);
    EXPECT_EQ(std::vector<uint32_t>{3}, tutorial.services.trackers.tutorialLevels);
    EXPECT_EQ(4u, static_cast<GameEventBroadcaster*>(tutorial.state->GetListener())->GetListenerCount());

    Peer broken(kGameModeLocal);
    RoomSettings room = Room();
    room.mapId = 9;
    broken.state->StartFromRoom(&broken.app, room, PlayerOrder::Identity(3), 0, true, 0, 0, 0, 0);
    EXPECT_EQ(nullptr, broken.state->GetMatch());
    EXPECT_EQ(0u, broken.Listeners());
    Frame({&broken});
    EXPECT_EQ(kSubStateIntro, broken.state->GetSubState());
}

// A ranked online match stores the pessimistic result of the person here at
// its start; a friendly or local one does not.
TEST_F(PlayStateTest, RankedStartRecordsTheLocalPlayer)
{
    struct Case
    {
        uint32_t gameMode;
        int32_t gameType;
        std::vector<uint32_t> recorded;
    } cases[] = {{kGameModeOnline, 1, {0}}, {kGameModeOnline, 0, {}}, {kGameModeLocal, 1, {}}};
    for (const Case& c : cases)
    {
        Peer peer(c.gameMode);
        Start(peer, true, Room(c.gameType));
        EXPECT_EQ(c.recorded, peer.app.online.rankedRecords) << c.gameMode << "/" << c.gameType;
        EXPECT_EQ(!c.recorded.empty(), peer.state->GetPendingRankedResult() != nullptr);
        // The pending result is dropped once its write is done.
        Frame({&peer});
        EXPECT_EQ(nullptr, peer.state->GetPendingRankedResult());
    }
}

// The intro ends with the intro camera, or with a click in a match that
// waits for nobody; the sequencers play only after it.
TEST_F(PlayStateTest, IntroEndsWithTheCameraOrAClick)
{
    struct Case
    {
        uint32_t gameMode;
        bool cameraDone;
        bool click;
        uint32_t subState;
    } cases[] = {{kGameModeLocal, false, false, kSubStateIntro},
                 {kGameModeLocal, false, true, kSubStatePlaying},
                 {kGameModeOnline, false, true, kSubStateIntro},
                 {kGameModeOnline, true, false, kSubStatePlaying}};
    for (const Case& c : cases)
    {
        Peer peer(c.gameMode);
        Start(peer, true);
        peer.services.presentation.introFinished = c.cameraDone;
        if (c.click)
            peer.app.released.push_back(kActionClick);
        Frame({&peer});
        SCOPED_TRACE(testing::Message() << c.gameMode << c.cameraDone << c.click);
        EXPECT_EQ(c.subState, peer.state->GetSubState());
        const bool ended = c.subState == kSubStatePlaying;
        EXPECT_EQ(ended ? 1u : 0u, peer.services.Log().Count("soundtrack start"));
        EXPECT_EQ(ended ? 1u : 0u, peer.services.Log().Count("skip intro"));
        EXPECT_EQ(ended ? 1 : 0, peer.Sequencers().updates);
        EXPECT_EQ(1u, peer.services.Log().Count("view update"));
        EXPECT_EQ(1u, peer.services.Log().Count("contacts"));
    }
}

// A campaign story is opened once over the intro; closing it returns to the
// intro.
TEST_F(PlayStateTest, CampaignStoryOpensOnce)
{
    Peer peer(kGameModeCampaign, 0, 1);
    Start(peer, true);
    EXPECT_EQ(kSubStateCampaignStory, peer.state->GetSubState());
    Frame({&peer});
    Frame({&peer});
    EXPECT_TRUE(peer.state->IsCampaignStoryShown());
    EXPECT_EQ(std::vector<std::string>({"activate", "page 15"}), peer.MenuCalls());
    EXPECT_EQ(0, peer.Sequencers().updates);
    peer.state->ResetSubState();
    EXPECT_EQ(kSubStateIntro, peer.state->GetSubState());
    EXPECT_FALSE(peer.state->IsPauseMenuOpen());
    EXPECT_FALSE(AreAllTimersPaused());
}

// Pages over a local match pause the match's timers and sounds and the
// interface modes until they close; over an online match nothing pauses.
// Modes that were off stay off.
TEST_F(PlayStateTest, PagesPauseALocalMatchOnly)
{
    struct Case
    {
        uint32_t gameMode;
        bool modesOn;
    } cases[] = {{kGameModeLocal, true}, {kGameModeOnline, true}, {kGameModeLocal, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.gameMode << c.modesOn);
        Peer peer(c.gameMode);
        Start(peer, true);
        peer.Modes().enabled = c.modesOn;
        peer.Match().GetBuildMenu().SetActive(true);

        peer.state->OpenPauseMenu();
        const bool local = c.gameMode == kGameModeLocal;
        EXPECT_TRUE(peer.state->IsPauseMenuOpen());
        EXPECT_EQ(local, AreAllTimersPaused());
        EXPECT_FALSE(peer.Modes().enabled);
        EXPECT_FALSE(peer.Match().GetBuildMenu().IsActive());
        EXPECT_EQ(std::vector<std::string>({"activate", "page 13", "sound 7"}), peer.MenuCalls());
        EXPECT_EQ("paused 110", peer.services.hud.calls.back());

        peer.state->CloseOverlayPage();
        EXPECT_FALSE(peer.state->IsPauseMenuOpen());
        EXPECT_FALSE(AreAllTimersPaused());
        EXPECT_EQ(c.modesOn, peer.Modes().enabled);
        EXPECT_EQ("deactivate", peer.MenuCalls().back());
        // Player 0, whose turn it is, plays here.
        EXPECT_TRUE(peer.Match().GetBuildMenu().IsActive());
        const std::vector<std::pair<uint32_t, bool>> pauses = {{6, false}, {6, true}, {6, false}};
        const std::vector<std::pair<uint32_t, bool>> none = {{6, false}};
        EXPECT_EQ(local ? pauses : none, peer.services.audio.pauses);
    }
    Peer popup(kGameModeLocal);
    Start(popup, true);
    popup.Modes().enabled = true;
    PausableTimer running(CreateTimer(false));
    EXPECT_TRUE(popup.state->OpenContinuePopup());
    EXPECT_FALSE(popup.state->OpenTutorialFailPopup());
    popup.state->CloseOverlayPage();
    // A page opened over another does not make the match forget that its
    // modes were on before the first one, nor which timers were running.
    EXPECT_TRUE(popup.Modes().enabled);
    EXPECT_TRUE(running.IsRunning());
}

// The pause key opens the pause menu, which stops the game clock.
TEST_F(PlayStateTest, PauseInput)
{
    Peer peer(kGameModeLocal);
    Start(peer, true);
    Frame({&peer});
    Frame({&peer});
    EXPECT_FLOAT_EQ(1.0f, peer.state->GetGameTime()); // the clock runs from the first frame
    EXPECT_FALSE(peer.state->CheckPauseInput());
    peer.app.pressed.push_back(kActionPause);
    EXPECT_TRUE(peer.state->CheckPauseInput());
    EXPECT_TRUE(peer.state->IsPauseMenuOpen());
    Frame({&peer});
    EXPECT_FLOAT_EQ(1.0f, peer.state->GetGameTime());
    // The menu is up now: input stays held back.
    peer.app.pressed.clear();
    EXPECT_TRUE(peer.state->CheckPauseInput());
    peer.state->CloseOverlayPage();
    peer.state->SetSubState(kSubStatePostGame);
    EXPECT_TRUE(peer.state->CheckPauseInput());
    EXPECT_TRUE(peer.state->IsMatchOver());
}

// Every exit stops planning and sounds, clears the HUD's indicators,
// disconnects every listener, holds joins, saves unless a tutorial goes on,
// and asks the application for its screen.
TEST_F(PlayStateTest, Exits)
{
    struct Case
    {
        void (PlayState::*exit)();
        const char* request;
        bool saves;
    } cases[] = {{&PlayState::LeaveMatch, "main menu", true},
                 {&PlayState::ReturnToRoom, "game room 0", true},
                 {&PlayState::GoToCampaignMenu, "campaign", true},
                 {&PlayState::GoToCredits, "credits", true},
                 {&PlayState::RestartLevel, "start level 4", false},
                 {&PlayState::StartNextLevel, "start level 5", false},
                 {&PlayState::GoToTutorialMenu, "tutorial menu", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        Peer peer(kGameModeLocal, 4);
        Start(peer, true);
        ((*peer.state).*c.exit)();
        EXPECT_EQ(std::vector<std::string>({"ai limit 0", "join hold 1", c.request}), peer.AppCalls());
        EXPECT_EQ(c.saves ? 1u : 0u, peer.services.Log().Count("save"));
        EXPECT_EQ(1u, peer.services.Log().Count("soundtrack stop"));
        EXPECT_EQ(1, peer.services.audio.stopAlls);
        EXPECT_EQ(0u, peer.Listeners());
        const std::vector<std::string> hud = {"clear move indicator", "clear soldier build indicator",
                                              "clear shell build indicator"};
        EXPECT_EQ(hud, peer.services.hud.calls);
        EXPECT_EQ(0, peer.app.online.roomsLeft);
    }
}

// Leaving an online match leaves its room, unless the room is already gone.
TEST_F(PlayStateTest, LeavingAnOnlineMatchLeavesTheRoomOnce)
{
    Peer normal(kGameModeOnline);
    Start(normal, true);
    normal.state->LeaveMatch();
    EXPECT_EQ(1, normal.app.online.roomsLeft);

    Peer closed(kGameModeOnline);
    Start(closed, true);
    closed.app.online.events.EmitError(6);
    EXPECT_TRUE(closed.state->IsLeaving());
    EXPECT_EQ(kSubStateIntro, closed.state->GetSubState());
    closed.state->LeaveMatch();
    EXPECT_EQ(0, closed.app.online.roomsLeft);
    EXPECT_EQ("main menu", closed.AppCalls().back());

    Peer kept(kGameModeOnline);
    Start(kept, true);
    kept.state->SetLeaveRoomOnExit(false);
    kept.state->LeaveMatch();
    EXPECT_EQ(0, kept.app.online.roomsLeft);
}

// Signed out or cut off: the match stops and, once the profile has saved,
// shows the dialog once; its right button leaves the match. The button does
// nothing in any other sub-state.
TEST_F(PlayStateTest, LostConnection)
{
    Peer early(kGameModeOnline);
    Start(early, true);
    early.app.menu.Release("btnRight");
    EXPECT_TRUE(early.AppCalls().empty());

    struct Case
    {
        uint32_t error;
        int roomsLeft;
    } cases[] = {{5, 0}, {10, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        Peer peer(kGameModeOnline);
        Start(peer, true);
        peer.Modes().enabled = true;
        peer.app.online.events.EmitError(c.error);
        EXPECT_EQ(kSubStateConnectionLost, peer.state->GetSubState());
        EXPECT_TRUE(AreAllTimersPaused());
        EXPECT_FALSE(peer.Modes().enabled);
        EXPECT_EQ(c.error, peer.state->GetSessionError());

        peer.services.profile.saving = true;
        Frame({&peer});
        EXPECT_TRUE(peer.MenuCalls().empty());
        peer.services.profile.saving = false;
        Frame({&peer});
        Frame({&peer});
        EXPECT_EQ(std::vector<std::string>({"activate", "page 16", "dialog 0 Label_YouAreSignedOut"}),
                  peer.MenuCalls());

        peer.app.menu.Release("btnLeft");
        EXPECT_TRUE(peer.AppCalls().empty());
        peer.app.menu.Release("btnRight");
        EXPECT_EQ("hide dialog", peer.MenuCalls().back());
        EXPECT_EQ("main menu", peer.AppCalls().back());
        // Already leaving: the room is not left a second time.
        EXPECT_EQ(c.roomsLeft, peer.app.online.roomsLeft);
        EXPECT_EQ(0u, peer.Listeners());
        PauseAllTimers(false);
    }
}

// A link lost once the match is decided only ends the room: the match goes on
// to its results (which save the ranked result) and leaves no room again.
TEST_F(PlayStateTest, LostConnectionAfterTheMatchIsDecided)
{
    for (const uint32_t error : {5u, 10u})
    {
        SCOPED_TRACE(error);
        Peer peer(kGameModeOnline);
        Start(peer, true);
        peer.Modes().enabled = true;
        for (uint32_t i = 1; i < peer.Match().GetPlayerCount(); ++i)
            peer.Match().GetPlayer(i)->SetEliminated(true);
        peer.app.online.events.EmitError(error);
        EXPECT_NE(kSubStateConnectionLost, peer.state->GetSubState());
        EXPECT_FALSE(AreAllTimersPaused());
        EXPECT_TRUE(peer.Modes().enabled);
        EXPECT_TRUE(peer.state->IsLeaving());
        peer.state->LeaveMatch();
        EXPECT_EQ(0, peer.app.online.roomsLeft);
    }
}

// A member who leaves: his player is marked, his name blanked, his seat in
// the room freed, and the notice shown while it is not his turn.
TEST_F(PlayStateTest, MemberLeft)
{
    Peer host(kGameModeOnline);
    Start(host, true);
    host.app.online.events.EmitMemberLeft(999);
    EXPECT_TRUE(host.services.hud.calls.empty());

    host.app.online.events.EmitMemberLeft(kClientId);
    EXPECT_EQ(std::vector<std::string>{"clear player name 1"}, host.services.hud.calls);
    EXPECT_FALSE(host.state->GetRoomSettings()->slots[1].occupied);
    EXPECT_TRUE(host.state->GetRoomSettings()->slots[0].occupied);
    EXPECT_EQ(1u, host.services.Log().Count("notice 200"));
}

// Room ownership follows the room: the new owner's players are flagged, and
// this machine becomes the host when its own person is.
TEST_F(PlayStateTest, OwnerChanged)
{
    Peer client(kGameModeOnline);
    Start(client, false);
    EXPECT_FALSE(client.state->IsRoomHost());
    client.app.online.events.EmitOwnerChanged(kClientId);
    EXPECT_TRUE(client.state->IsRoomHost());
    EXPECT_FALSE(client.Match().GetPlayer(0)->IsRoomOwner());
    EXPECT_TRUE(client.Match().GetPlayer(1)->IsRoomOwner());

    // Member data, in the byte form the sessions emit, is handled in queued
    // rooms only.
    const uint8_t blob[] = {1};
    ByteReader data(blob, sizeof(blob));
    client.app.online.events.EmitMemberDataBytes(kHostId, data);
    EXPECT_TRUE(client.app.online.memberUpdates.empty());
    Peer queued(kGameModeOnline);
    RoomSettings room = Room();
    room.queued = true;
    Start(queued, true, room);
    EXPECT_TRUE(queued.state->IsQueuedRoom());
    queued.app.online.events.EmitMemberDataBytes(kClientId, data);
    EXPECT_EQ(std::vector<uint64_t>{kClientId}, queued.app.online.memberUpdates);
}

// A running queued match hosts its room's session: a member's data that the
// member's own session sends reaches the match as the bytes sent.
TEST_F(PlayStateTest, RunningMatchHearsMemberDataOverTheRoomsSessions)
{
    Peer queued(kGameModeOnline);
    RoomSettings room = Room();
    room.queued = true;
    Start(queued, true, room);

    FakePeerHub hub;
    FakePeerNetwork hostNetwork(hub, kHostId);
    FakePeerNetwork clientNetwork(hub, kClientId);
    ScriptedLobby hostLobby(kHostId, WString(u"Host"));
    ScriptedLobby clientLobby(kClientId, WString(u"Client"));
    const auto seat = [](ScriptedLobby& lobby, const char16_t* name)
    {
        ScriptedRoom::Seat seat;
        seat.lobby = &lobby;
        seat.name = WString(name);
        return seat;
    };
    ScriptedRoom lobbyRoom;
    lobbyRoom.Create(kHostId, seat(hostLobby, u"Host"));
    HostNetworkSession host(HostNetworkSession::Mode::NewRoom, hostLobby, queued.app.online.events,
                            SharedPtr<RoomSessionData>(new RoomSessionData(hostNetwork)), 0);
    host.ConnectLobbyCallbacks();
    host.SetOwnMemberData(ByteVector());
    lobbyRoom.Enter(kClientId, seat(clientLobby, u"Client"));
    RoomEventRelay clientEvents;
    ByteVector joinData;
    joinData.PushBack(0x01);
    ClientNetworkSession client(clientLobby, clientEvents,
                                SharedPtr<RoomSessionData>(new RoomSessionData(clientNetwork)), joinData);
    client.ConnectLobbyCallbacks();
    const auto frames = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            host.Update();
            client.Update();
        }
    };
    frames(10);
    queued.app.online.memberUpdates.clear();
    queued.app.online.memberBytes.clear();

    ByteVector update;
    for (const uint8_t byte : {0x01, 0x02, 0x03})
        update.PushBack(byte);
    client.SendMessage(MakeOwned<MemberDataMessage>(kClientId, update, true));
    frames(5);
    EXPECT_EQ(std::vector<uint64_t>{kClientId}, queued.app.online.memberUpdates);
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x01, 0x02, 0x03}}), queued.app.online.memberBytes);
    host.DisconnectLobbyCallbacks();
    client.DisconnectLobbyCallbacks();
}

// Peers' match messages go through the seat and board checks: a command for
// the sender's own person is queued, one for another seat is dropped, and a
// peer-left notice marks the sender's players dropped.
TEST_F(PlayStateTest, MatchMessagesAreChecked)
{
    Peer host(kGameModeOnline);
    Start(host, true);
    const size_t before = host.Sequencers().added.size();
    auto send = [&](uint64_t sender, uint32_t player)
    {
        ByteVector bytes;
        WriteEventMessage(player, EndTurnEvent(), bytes);
        ByteReader reader(bytes);
        host.app.online.events.EmitMatchMessage(sender, kMatchMessageEvent, reader);
    };
    send(kClientId, 0); // the host's own seat
    send(kClientId, 2); // the computer player's
    send(kClientId, 7); // no such player
    send(kHostId, 1);   // not the sender's seat
    EXPECT_EQ(before, host.Sequencers().added.size());
    host.Match().SetCurrentPlayer(1); // the sender's turn: its command goes on at once
    send(kClientId, 1);
    ASSERT_EQ(before + 1, host.Sequencers().added.size());
    EXPECT_EQ(kEventEndTurn, host.Sequencers().added.back().type);
    EXPECT_FALSE(host.Sequencers().added.back().send);

    ByteVector notice;
    WritePeerLeftNotice(kClientId, notice);
    ByteReader reader(notice);
    host.app.online.events.EmitMatchMessage(kHostId, kMatchMessagePeerLeft, reader);
    EXPECT_FALSE(host.Match().GetPlayer(1)->IsDropped());
    ByteReader again(notice);
    host.app.online.events.EmitMatchMessage(kClientId, kMatchMessagePeerLeft, again);
    EXPECT_TRUE(host.Match().GetPlayer(1)->IsDropped());
    EXPECT_FALSE(host.Match().GetPlayer(0)->IsDropped());
}

// A play state deleted without leaving its match leaves no listener behind:
// the room's events and the menu's buttons that come later reach nothing.
TEST_F(PlayStateTest, DestructionDisconnectsEveryListener)
{
    Peer peer(kGameModeOnline);
    Start(peer, true);
    EXPECT_EQ(6u, peer.Listeners());
    peer.state.Reset();
    EXPECT_EQ(0u, peer.Listeners());

    peer.app.online.events.EmitError(5);
    peer.app.online.events.EmitMemberLeft(kClientId);
    peer.app.online.events.EmitOwnerChanged(kClientId);
    const uint8_t blob[] = {1};
    ByteReader data(blob, sizeof(blob));
    peer.app.online.events.EmitMemberDataBytes(kClientId, data);
    ByteVector notice;
    WritePeerLeftNotice(kClientId, notice);
    ByteReader reader(notice);
    peer.app.online.events.EmitMatchMessage(kClientId, kMatchMessagePeerLeft, reader);
    peer.app.menu.Release("btnRight");
    EXPECT_TRUE(peer.AppCalls().empty());
    EXPECT_FALSE(AreAllTimersPaused());

    // Starting twice connects once.
    Peer twice(kGameModeOnline);
    Start(twice, true);
    Start(twice, true);
    EXPECT_EQ(6u, twice.Listeners());
}

// The post-game pages deliver the win to each tracker directly; the remote
// world-state log gets the events that end an action while it is on.
TEST_F(PlayStateTest, TrackersAndRemoteLog)
{
    Peer peer(kGameModeLocal);
    Start(peer, true);
    peer.state->NotifyMapUnlockWon(1);
    peer.state->NotifyTitlesWon(2);
    peer.state->NotifyAchievementsWon(0);
    ASSERT_EQ(1u, peer.services.trackers.mapUnlock->calls.size());
    EXPECT_EQ(1u, peer.services.trackers.mapUnlock->calls[0].player);
    EXPECT_EQ(2u, peer.services.trackers.titles->calls.back().player);
    EXPECT_EQ(0u, peer.services.trackers.achievements->calls.back().player);

    const std::string logged = "log End turn to 10.0.0.9"; // the start of a turn's description
    peer.state->OnEventCompleted(StartTurnEvent());
    EXPECT_EQ(0u, peer.services.Log().Count(logged));
    peer.app.remoteLogging = true;
    peer.state->OnEventCompleted(EndTurnEvent()); // ends no action
    peer.state->OnEventCompleted(StartTurnEvent());
    EXPECT_EQ(1u, peer.services.Log().Count(logged));
}

// Two machines of one online match, each with its person, and a computer
// player: each runs its own play state, sends its commands through the event
// messages and takes the other's in. The commands change the board through
// the turn flow only (income, the tiles readied at each turn's end, the turn
// and round) because the actions that apply the other commands do not exist
// yet; with the same seed and the same commands both end on the same board.
TEST_F(PlayStateTest, PeersWithTheSameCommandsEndOnTheSameBoard)
{
    Peer host(kGameModeOnline);
    Peer client(kGameModeOnline);
    Start(host, true);
    Start(client, false);
    host.services.presentation.introFinished = true;
    client.services.presentation.introFinished = true;

    // The commands: each person ends his turn a few seconds into it.
    for (int frame = 0; frame < 400; ++frame)
    {
        Frame({&host, &client});
        if (frame % 7 == 3 && host.Match().GetCurrentPlayer() == 0 && host.Sequencers().IsCurrentPlayerIdle())
            RequestEndTurn(*host.state, true);
        if (frame % 5 == 1 && client.Match().GetCurrentPlayer() == 1 &&
            client.Sequencers().IsCurrentPlayerIdle())
            RequestEndTurn(*client.state, true);
        host.app.online.DeliverTo(client.app.online, kHostId);
        client.app.online.DeliverTo(host.app.online, kClientId);
    }
    Frame({&host, &client});

    EXPECT_GE(host.Match().GetRoundCount(), 4u);
    EXPECT_NE(0, host.Match().GetPlayer(0)->GetCredits());
    EXPECT_EQ(Board(host.Match()), Board(client.Match()));

    for (Peer* peer : {&host, &client})
    {
        TurnFlowSequencers& sequencers = peer->Sequencers();
        // Each player's events play in the order they entered the set.
        for (uint32_t player = 0; player < 3; ++player)
        {
            std::vector<int32_t> added;
            std::vector<int32_t> played;
            for (const TurnFlowSequencers::Added& entry : sequencers.added)
                if (entry.playerIndex == player)
                    added.push_back(entry.type);
            for (const TurnActionFactory::Played& entry : sequencers.factory.played)
                if (entry.playerIndex == player)
                    played.push_back(entry.type);
            ASSERT_LE(played.size(), added.size());
            EXPECT_TRUE(std::equal(played.begin(), played.end(), added.begin())) << player;
        }
        // The timer stood still while the end-turn actions ran.
        ASSERT_FALSE(sequencers.factory.pausedWhileLocked.empty());
        for (bool paused : sequencers.factory.pausedWhileLocked)
            EXPECT_TRUE(paused);
        // Each local command went to the other peer once, before it was queued.
        size_t sentCommands = 0;
        for (const TurnFlowSequencers::Added& entry : sequencers.added)
            sentCommands += entry.send ? 1 : 0;
        EXPECT_GT(sentCommands, 0u);
        EXPECT_EQ(sentCommands, sequencers.SentCount());
        EXPECT_EQ(std::vector<bool>(sentCommands, true), sequencers.sentBeforeQueued);
    }
}

// When the computer player's turn time runs out, every peer ends that turn
// itself and sends the end turn; the copies the peers send each other are
// not taken, so the turn ends once on each peer.
TEST_F(PlayStateTest, ComputerTurnRunningOutEndsOnceOnEachPeer)
{
    Peer host(kGameModeOnline);
    Peer client(kGameModeOnline);
    Start(host, true);
    Start(client, false);
    host.services.presentation.introFinished = true;
    client.services.presentation.introFinished = true;
    // The first turn's start plays out on both peers before the computer
    // player is made the current one.
    for (int frame = 0; frame < 3; ++frame)
        Frame({&host, &client});
    host.Match().SetCurrentPlayer(2);
    client.Match().SetCurrentPlayer(2);

    const uint32_t roundBefore = host.Match().GetRoundCount();
    for (int frame = 0; frame < 65; ++frame)
    {
        Frame({&host, &client});
        host.app.online.DeliverTo(client.app.online, kHostId);
        client.app.online.DeliverTo(host.app.online, kClientId);
    }
    for (Peer* peer : {&host, &client})
    {
        EXPECT_EQ(1u, peer->Sequencers().CountOfType(kEventEndTurn));
        EXPECT_EQ(0u, peer->Match().GetCurrentPlayer());
        EXPECT_EQ(roundBefore + 1, peer->Match().GetRoundCount());
        // The listener heard the time run out once.
        size_t expired = 0;
        for (const RecordingListener::Call& call : peer->services.trackers.achievements->calls)
            expired += std::string(call.name) == "expired" ? 1 : 0;
        EXPECT_EQ(1u, expired);
    }
    EXPECT_EQ(Board(host.Match()), Board(client.Match()));
}
} // namespace
