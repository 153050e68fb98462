#include "GameRoomBed.h"

#include "Core/ByteReader.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/rooms/MatchStartBytes.h"
#include "game/online/rooms/RoomSync.h"
#include "game/ui/input/InputAction.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint64_t kHostId = 42;
constexpr uint64_t kBobId = 7;

// The room as a peer sends a member's seat: the count 1, then the seat.
ByteVector SeatBlob(const RoomSlot& seat)
{
    ByteVector bytes;
    bytes.PushBack(1);
    seat.Write(bytes, kFormFull);
    return bytes;
}

ByteVector HeaderOf(const RoomSettings& room)
{
    ByteVector bytes;
    room.Write(bytes, kRoomFormHeader);
    return bytes;
}

// Game room tests of an online room: the room, its online service and the
// matchmaking queue as the page sees them.
struct OnlineRoomBed : RoomBed
{
    FakeOnlineService& Online() { return roomHost.online; }
    RoomEventRelay& Relay() { return roomHost.online.relay; }
    RoomSettings& Edit() { return const_cast<RoomSettings&>(Room()); }
    std::string DialogText() const { return Variable("frmLargeCustomDialog.txt.text"); }
    bool DialogShown() const { return Variable("frmLargeCustomDialog._visible") == "true"; }

    // A local room with the host's faction 2 whose seat 2 the host makes
    // an online seat; the room is requested on the next frame.
    void MakeSeatOnline()
    {
        auto room = MakeLocalRoom(roomHost);
        room->slots[0].member.character = 2;
        Open(static_cast<OwnerPtr<RoomSettings>&&>(room));
        Release("playerSlot2");
        Release("btnOnlinePlayer");
    }
    // The same, up to the online room being ready.
    void OpenOnlineRoom()
    {
        MakeSeatOnline();
        Frame();
        Relay().EmitRoomReady(kHostId);
    }
    bool Join(uint64_t id, const char16_t* name, int32_t character)
    {
        RoomMember member;
        member.character = character;
        ByteVector bytes;
        WriteJoinData(member, 0, false, bytes);
        ByteReader reader(bytes);
        return Relay().EmitMemberJoined(id, WString(name), reader);
    }
    // The member's own seat as it sends it, with a change made to it.
    template <class Change> bool SendSeat(uint32_t slot, Change change)
    {
        RoomSlot seat = Room().slots[slot];
        change(seat.member);
        const ByteVector blob = SeatBlob(seat);
        ByteReader reader(blob);
        return Relay().EmitMemberDataBytes(seat.member.userId, reader);
    }
    // A room hosted elsewhere (Hana, id 1, faction 1) that the player (id 2,
    // no faction yet) joined in seat 2.
    void OpenAsMember() { Open(MakeJoinedRoom(3), false, 1); }
};

// A host turns seat 2 into an online seat while not queued: the room is
// made (its "Label_InitNetwork" replaced at once by "Label_CreateGameRoom")
// under the persona name, with lobby joins held until the room is ready.
TEST(GameRoomOnline, HostMakesTheRoomOnlineAndMembersComeChooseAndGo)
{
    OnlineRoomBed bed;
    bed.MakeSeatOnline();
    EXPECT_EQ("Unavailable", bed.ClipFrame("btnRanked")) << "a local room is not ranked";
    EXPECT_EQ(GameRoomScreen::kCreatingRoom, bed.screen->GetState());
    EXPECT_EQ("Label_CreateGameRoom", bed.DialogText());
    EXPECT_EQ(kSlotOpenOnline, bed.Room().slots[1].type);
    EXPECT_TRUE(bed.Room().slots[0].member.name == u"AdaOnline");
    EXPECT_TRUE(bed.Room().slots[0].member.hasRatings);

    bed.Frame();
    EXPECT_EQ(GameRoomScreen::kRoomRequested, bed.screen->GetState());
    ASSERT_EQ(1u, bed.Online().createdRooms.size());
    EXPECT_EQ(std::vector<bool>{true}, bed.roomHost.holds);
    bed.Relay().EmitRoomReady(kHostId);
    EXPECT_EQ(GameRoomScreen::kNormal, bed.screen->GetState());
    EXPECT_TRUE(bed.screen->IsOnlineRoom());
    EXPECT_FALSE(bed.DialogShown());
    EXPECT_EQ("NotSet", bed.ClipFrame("btnRanked")) << "the ranked button becomes available";
    EXPECT_EQ((std::vector<bool>{true, false}), bed.roomHost.holds);
    EXPECT_EQ(kHostId, bed.Room().slots[0].member.userId);
    EXPECT_FALSE(bed.Online().storedBlobs.empty()) << "the host's seats are its member data";

    // Bob asks for the host's faction and gets a free one.
    EXPECT_TRUE(bed.Join(kBobId, u"Bob", 2));
    const RoomSlot& seat = bed.Room().slots[1];
    ASSERT_TRUE(seat.occupied);
    EXPECT_EQ(kBobId, seat.member.userId);
    EXPECT_TRUE(seat.member.name == u"Bob");
    EXPECT_NE(2, seat.member.character);
    EXPECT_EQ("$Bob", bed.Variable("frmPlayerSlots.playerSlot2.playerSlotInfo.txtPlayerID.text"));
    EXPECT_FALSE(bed.Join(9, u"Eve", 0)) << "no open seat is left";

    EXPECT_FALSE(bed.SendSeat(1, [](RoomMember& m) { m.character = 2; })) << "the host's faction";
    EXPECT_TRUE(bed.SendSeat(1, [](RoomMember& m) { m.character = 4; }));
    EXPECT_EQ(4, bed.Room().slots[1].member.character);

    // Bob leaves during the host's countdown: the host is unready, the
    // countdown stops and the seat waits again.
    bed.Release("btnStart");
    bed.Frame();
    EXPECT_NE("$", bed.Variable("txtCountdown.text"));
    bed.Relay().EmitMemberLeft(kBobId);
    bed.Frame();
    EXPECT_EQ("$", bed.Variable("txtCountdown.text"));
    EXPECT_FALSE(bed.Room().slots[0].member.ready);
    EXPECT_FALSE(bed.Room().slots[1].occupied);
    EXPECT_EQ(kSlotOpenOnline, bed.Room().slots[1].type);
    EXPECT_TRUE(bed.roomHost.launcher.started.empty());
}

// Everybody ready: the host's start goes to the members in bytes they can
// read back to the room, order and seed the host plays.
TEST(GameRoomOnline, HostStartsThroughTheStartMessage)
{
    OnlineRoomBed bed;
    bed.OpenOnlineRoom();
    ASSERT_TRUE(bed.Join(kBobId, u"Bob", 3));
    EXPECT_TRUE(bed.SendSeat(1, [](RoomMember& m) { m.ready = true; }));
    bed.Release("btnStart");
    bed.Frame();
    ASSERT_EQ(1u, bed.roomHost.launcher.started.size());
    ASSERT_EQ(1u, bed.Online().starts.size());
    ByteReader reader(bed.Online().starts[0]);
    RoomSettings room;
    PlayerOrder order;
    uint32_t seed = 0;
    uint32_t second = 1;
    ASSERT_TRUE(MatchStartBytes::Read(reader, room, order, seed, second));
    EXPECT_EQ(bed.roomHost.seed, seed);
    EXPECT_EQ(0u, second);
    EXPECT_EQ(2u, order.count);
    EXPECT_EQ(1u, room.FindMemberSlot(kBobId));
    EXPECT_EQ(kGameModeOnline, bed.roomHost.launcher.started[0].mode.gameMode);
    EXPECT_EQ(0, bed.Online().leaves) << "the room stays joined for its match";
}

// While queued the host is asked first: "btnLeft" keeps the local room
// without online seats; "btnRight" leaves the queue, and the room is asked
// for once the queue has let go.
TEST(GameRoomOnline, AQueuedHostIsAskedBeforeTheRoomGoesOnline)
{
    OnlineRoomBed bed;
    bed.roomHost.session.active = true;
    bed.MakeSeatOnline();
    EXPECT_EQ(GameRoomScreen::kConfirmCancelQueue, bed.screen->GetState());
    EXPECT_EQ("Label_CancelQueueConfirmationQuestion", bed.DialogText());
    bed.Release("btnLeft");
    EXPECT_EQ(GameRoomScreen::kNormal, bed.screen->GetState());
    EXPECT_EQ(0u, bed.Room().CountOnlineSlots());
    EXPECT_TRUE(bed.Online().createdRooms.empty());

    bed.Release("playerSlot2");
    bed.Release("btnOnlinePlayer");
    bed.Release("btnRight");
    EXPECT_EQ(1, bed.roomHost.session.leaves);
    EXPECT_EQ(GameRoomScreen::kCreatingRoom, bed.screen->GetState());
    bed.roomHost.session.active = true;
    bed.Frame();
    EXPECT_EQ(GameRoomScreen::kCreatingRoom, bed.screen->GetState()) << "the queue still holds its room";
    bed.roomHost.session.active = false;
    bed.Frame();
    EXPECT_EQ(GameRoomScreen::kRoomRequested, bed.screen->GetState());
    EXPECT_EQ(1u, bed.Online().createdRooms.size());
}

// A member sees the host's room: it picks its faction first, the host's
// answer closes the menu or brings the old faction back, settings naming a
// map of another size are refused, the countdown follows the host's ready,
// and the start message starts its match in its own seat.
TEST(GameRoomOnline, MemberFollowsTheHost)
{
    OnlineRoomBed bed;
    bed.OpenAsMember();
    EXPECT_EQ(GameRoomScreen::kCharacterMenu, bed.screen->GetOpenMenu()) << "a faction first";
    EXPECT_TRUE(bed.screen->IsOnlineRoom());
    EXPECT_EQ(1u, bed.Online().sentBlobs.size()) << "the member publishes its seat";

    bed.Release("character3");
    EXPECT_TRUE(bed.screen->IsAwaitingCharacterAnswer());
    EXPECT_EQ("true", bed.Variable("frmPlayerSlots.playerSlot2.waitingIndicator._visible"));
    EXPECT_EQ(2u, bed.Online().sentBlobs.size());
    bed.Relay().EmitHandshakeDone();
    EXPECT_FALSE(bed.screen->IsAwaitingCharacterAnswer());
    EXPECT_EQ(GameRoomScreen::kNoMenu, bed.screen->GetOpenMenu());
    EXPECT_EQ("false", bed.Variable("frmPlayerSlots.playerSlot2.waitingIndicator._visible"));

    bed.Release("playerSlot2");
    EXPECT_EQ(GameRoomScreen::kCharacterMenu, bed.screen->GetOpenMenu());
    bed.Release("playerSlot1");
    EXPECT_EQ(GameRoomScreen::kNoMenu, bed.screen->GetOpenMenu()) << "another seat closes the own menu";
    bed.Release("playerSlot2");
    bed.Release("character4");
    bed.Relay().EmitError(9);
    EXPECT_EQ(3, bed.Room().slots[1].member.character) << "refused: the old faction comes back";
    EXPECT_EQ(GameRoomScreen::kNoMenu, bed.screen->GetOpenMenu());
    EXPECT_EQ(GameRoomScreen::kNormal, bed.screen->GetState()) << "no dialog";

    RoomSettings sent = bed.Room();
    sent.mapId = 5;
    ByteVector header = HeaderOf(sent);
    ByteReader shown(header);
    bed.Relay().EmitRoomHeaderData(shown);
    EXPECT_EQ(5, bed.Room().mapId) << "a peer's map is shown as sent";
    sent.mapId = 17;
    header = HeaderOf(sent);
    ByteReader refused(header);
    bed.Relay().EmitRoomHeaderData(refused);
    EXPECT_EQ(5, bed.Room().mapId) << "a three-player map in a room of two";

    RoomSettings hostView = bed.Room();
    hostView.slots[0].member.ready = true;
    ByteVector blob;
    WriteRoomSlotList(hostView, blob);
    ByteReader hostData(blob);
    bed.Relay().EmitMemberDataBytes(1, hostData);
    bed.Frame();
    EXPECT_NE("$", bed.Variable("txtCountdown.text")) << "the host is ready";

    ByteVector start;
    MatchStartBytes::Write(bed.Room(), PlayerOrder::Identity(2), 99, 0, start);
    ByteReader startReader(start);
    bed.Relay().EmitStartMessage(startReader);
    ASSERT_EQ(1u, bed.roomHost.launcher.started.size());
    EXPECT_EQ(1u, bed.roomHost.launcher.started[0].localSlot);
    EXPECT_EQ(99u, bed.roomHost.launcher.started[0].seed);
    EXPECT_EQ(0, bed.Online().leaves);
}

// A start that does not read whole is not played: the member leaves the room
// and is told it was closed.
TEST(GameRoomOnline, AStartThatDoesNotFitLeavesTheRoom)
{
    OnlineRoomBed bed;
    bed.OpenAsMember();
    bed.Release("character3");
    bed.Relay().EmitHandshakeDone();
    ByteVector start;
    MatchStartBytes::Write(bed.Room(), PlayerOrder::Identity(2), 99, 0, start);
    ByteReader cut(start.Data(), start.Size() - 1);
    bed.Relay().EmitStartMessage(cut);
    EXPECT_TRUE(bed.roomHost.launcher.started.empty());
    EXPECT_EQ(1, bed.Online().leaves);
    EXPECT_EQ(GameRoomScreen::kErrorShown, bed.screen->GetState());
    EXPECT_EQ("Label_GameRoomClosed", bed.DialogText());
    bed.Release("btnRight");
    EXPECT_EQ(1, bed.roomHost.mainMenus);
}

// Every room error ends in a dialog whose Continue goes somewhere: the
// host's room becomes local again (its own name back), unless the room is
// gone, which leads to the main menu; a member has no room of its own.
TEST(GameRoomOnline, ErrorsLeadToALocalRoomOrTheMainMenu)
{
    const struct
    {
        uint32_t code;
        bool host;
        const char* text;
        bool mainMenu;
    } cases[] = {
        {1, true, "Label_GameRoomCreateFailed", false}, {0, true, "Label_SignInFailed", false},
        {2, true, "Label_CouldNotJoin", false},         {3, true, "Label_CouldNotJoin", false},
        {8, true, "Label_UnknownError", false},         {77, true, "Label_UnknownError", false},
        {4, true, "Label_KickedFromGameRoom", true},    {6, true, "Label_GameRoomClosed", true},
        {10, true, "Label_YouAreSignedOut", true},      {2, false, "Label_CouldNotJoin", true},
        {6, false, "Label_GameRoomClosed", true},
    };
    for (const auto& c : cases)
    {
        OnlineRoomBed bed;
        if (!c.host)
            bed.OpenAsMember();
        else if (c.code == 1)
        {
            bed.MakeSeatOnline();
            bed.Frame();
        }
        else
            bed.OpenOnlineRoom();
        bed.Relay().EmitError(c.code);
        EXPECT_EQ(GameRoomScreen::kErrorShown, bed.screen->GetState()) << c.code;
        EXPECT_EQ(c.text, bed.DialogText()) << c.code;
        EXPECT_FALSE(bed.screen->IsOnlineRoom());
        EXPECT_FALSE(bed.roomHost.holds.empty() || bed.roomHost.holds.back()) << c.code;
        bed.Release("btnRight");
        EXPECT_FALSE(bed.DialogShown()) << c.code;
        EXPECT_EQ(c.mainMenu ? 1 : 0, bed.roomHost.mainMenus) << c.code << (c.host ? " host" : " member");
        if (c.mainMenu)
            continue;
        EXPECT_EQ(GameRoomScreen::kNormal, bed.screen->GetState()) << c.code;
        EXPECT_EQ(0u, bed.Room().CountOnlineSlots()) << c.code;
        EXPECT_TRUE(bed.Room().slots[0].member.name == u"Ada") << c.code;
        bed.Relay().EmitMemberLeft(kHostId);
        EXPECT_TRUE(bed.Room().slots[0].occupied) << "the local room hears no more room events";
    }
}

// The last online seat of a ranked room cleared: the lobby is left and the
// room is friendly again. A page left for the main menu leaves its lobby.
TEST(GameRoomOnline, LeavingTheOnlineRoom)
{
    OnlineRoomBed bed;
    bed.OpenOnlineRoom();
    bed.Edit().gameType = 1;
    bed.Release("playerSlot2");
    bed.Release("btnClearSlot");
    EXPECT_EQ(1, bed.Online().leaves);
    EXPECT_FALSE(bed.screen->IsOnlineRoom());
    EXPECT_EQ(0, bed.Room().gameType);
    EXPECT_EQ("Button_Friendly", bed.Variable("txtGameType.text"));
    EXPECT_EQ("Unavailable", bed.ClipFrame("btnRanked"));

    OnlineRoomBed other;
    other.OpenOnlineRoom();
    other.menu.SwitchPage(kPageMainMenu);
    EXPECT_EQ(1, other.Online().leaves);
}

// "btnStart" with an open seat waiting hands the room to the queue with 60 s
// turns; a member told that its room is queued follows it there. Neither
// leaves the room, and Continue leads to the main menu.
TEST(GameRoomOnline, RoomsGoToTheQueue)
{
    OnlineRoomBed bed;
    bed.OpenOnlineRoom();
    bed.Edit().turnTimeLimit = 3;
    bed.Release("btnStart");
    EXPECT_EQ(GameRoomScreen::kQueueJoined, bed.screen->GetState());
    EXPECT_EQ("Label_JoinQueueConfirmation", bed.DialogText());
    ASSERT_TRUE(bed.roomHost.session.handed);
    EXPECT_TRUE(bed.roomHost.session.handed->queued);
    EXPECT_EQ(0, bed.roomHost.session.handed->turnTimeLimit);
    EXPECT_TRUE(bed.roomHost.session.handedByHost);
    EXPECT_FALSE(bed.Online().sentSettings.empty());
    bed.Release("btnRight");
    EXPECT_EQ(1, bed.roomHost.mainMenus);
    bed.menu.SwitchPage(kPageMainMenu);
    EXPECT_EQ(0, bed.Online().leaves);

    OnlineRoomBed member;
    member.OpenAsMember();
    RoomSettings queued = member.Room();
    queued.queued = true;
    const ByteVector header = HeaderOf(queued);
    ByteReader reader(header);
    member.Relay().EmitRoomHeaderData(reader);
    EXPECT_EQ(GameRoomScreen::kQueueJoined, member.screen->GetState());
    ASSERT_TRUE(member.roomHost.session.handed);
    EXPECT_FALSE(member.roomHost.session.handedByHost);
    EXPECT_EQ(1u, member.roomHost.session.handedSlot);

    // Start's key does the same inside the page's own frame update, which
    // must not read the settings it has just handed over.
    OnlineRoomBed byKey;
    byKey.OpenOnlineRoom();
    byKey.Frame({InputAction::BuildHotkey1});
    EXPECT_EQ(GameRoomScreen::kQueueJoined, byKey.screen->GetState());
    EXPECT_TRUE(byKey.roomHost.session.handed);
    byKey.Frame();
}
} // namespace
