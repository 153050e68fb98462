// The accept-invite page over a recording menu movie: when the join starts,
// the question while queued, the game room it hands over to, and the
// messages of a failed join, a room without the player's seat among them.

#include "CampaignBed.h"
#include "OnlinePagesBed.h"

#include "game/frontend/GameRoomScreen.h"
#include "game/frontend/online/AcceptInviteScreen.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/rooms/RoomSync.h"

#include "fakes/FakeOnlineService.h"
#include "fakes/RecordingRoomPublisher.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint64_t kLobby = 4711;
constexpr uint64_t kHostId = 7;
constexpr uint64_t kLocalId = 9;

class AcceptInviteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.StartAtMainMenu());
        bed.host.online = &online;
        bed.host.roomHost = &room;
        bed.host.lobbyToJoin = kLobby;
        page = static_cast<AcceptInviteScreen*>(bed.menu.GetPage(kPageAcceptInvite));
    }

    // The application enters the page as a pending join makes it; the page's
    // first update runs in the same frame.
    void Enter()
    {
        bed.menu.SwitchPage(kPageAcceptInvite);
        bed.Frame();
    }

    // The host's room: the host in slot 0, an online seat at 1 holding
    // seatedId, two-player map 3.
    void AnswerJoined(uint64_t seatedId)
    {
        RoomSettings hosted;
        hosted.mapId = 3;
        hosted.slots[0] = MakeLocalRoomSlot(0, 1, WString(u"Host"), 26);
        hosted.slots[0].member.userId = kHostId;
        RoomMember guest;
        guest.name = WString(u"Ada");
        guest.userId = seatedId;
        hosted.slots[1].type = kSlotOpenOnline;
        hosted.slots[1].SetMember(guest);
        ByteVector header;
        hosted.Write(header, kRoomFormHeader);
        ByteVector blob;
        WriteRoomSlotList(hosted, blob);
        Vector<RoomStateMember> members;
        members.PushBack(RoomStateMember{kHostId, blob});
        ByteReader reader(header);
        online.relay.EmitJoined(reader, kLocalId, members);
    }

    OnlinePagesBed bed;
    FakeOnlineService online;
    CampaignRoomHost room;
    AcceptInviteScreen* page = nullptr;
};
} // namespace

TEST_F(AcceptInviteTest, JoinsOnTheFrameAfterEnteringAndOpensTheRoom)
{
    Enter();
    EXPECT_EQ(bed.DialogText(), "Label_JoiningOnlineGame");
    EXPECT_EQ(page->GetState(), AcceptInviteScreen::kWaitingToJoin);
    EXPECT_TRUE(online.joinedLobbies.empty()) << "not in the frame the page is entered in";
    // Escape does nothing here.
    bed.Escape();
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageAcceptInvite);
    ASSERT_EQ(online.joinedLobbies.size(), 1u);
    EXPECT_EQ(online.joinedLobbies[0], kLobby);
    EXPECT_EQ(page->GetState(), AcceptInviteScreen::kJoining);
    EXPECT_EQ(bed.host.holds.back(), true);
    EXPECT_TRUE(page->IsListeningToRoom());

    AnswerJoined(kLocalId);
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageGameRoom);
    const auto* roomPage = static_cast<const GameRoomScreen*>(bed.menu.GetPage(kPageGameRoom));
    EXPECT_FALSE(roomPage->IsHost());
    EXPECT_EQ(roomPage->GetLocalSlot(), 1u);
    EXPECT_EQ(roomPage->GetRoomSettings()->mapId, 3);
    EXPECT_EQ(bed.host.holds.back(), false);
    EXPECT_FALSE(bed.DialogShown());
    EXPECT_FALSE(page->IsListeningToRoom());
    EXPECT_EQ(online.relay.GetListenerCount(), 0u);
    EXPECT_EQ(online.leaves, 0);
}

// The host's room holds no seat for this player: it is left, not shown with
// someone else's seat.
TEST_F(AcceptInviteTest, ARoomWithoutThePlayersSeatIsLeft)
{
    Enter();
    bed.Frame();
    AnswerJoined(kLocalId + 1);
    EXPECT_EQ(online.leaves, 1);
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageAcceptInvite);
    EXPECT_EQ(page->GetState(), AcceptInviteScreen::kJoinFailed);
    EXPECT_EQ(bed.DialogText(), "Label_CouldNotJoin");
    EXPECT_EQ(bed.host.holds.back(), false);
    bed.Release("btnRight");
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    EXPECT_FALSE(bed.DialogShown());
}

// An invitation may lead to a ranked room, which turns friendly members
// away: the join the page sends, read by a host, seats the player in a
// ranked room and in a friendly one alike, with the player's ratings.
TEST_F(AcceptInviteTest, ItsJoinIsTakenByRankedAndFriendlyRooms)
{
    online.ratings.Set(1, RatingRecord(1234, 56, 7));
    Enter();
    bed.Frame();
    ASSERT_EQ(online.joinDatas.size(), 1u);
    for (const int32_t gameType : {1, 0})
    {
        SCOPED_TRACE(gameType);
        RoomSettings hosted;
        hosted.gameType = gameType;
        hosted.slots[0] = MakeLocalRoomSlot(0, 1, WString(u"Host"), 26);
        hosted.slots[1].type = kSlotOpenOnline;
        RecordingRoomPublisher publisher;
        ByteReader reader(online.joinDatas[0]);
        bool accepted = false;
        uint32_t seat = 0;
        ASSERT_TRUE(
            HandleMemberJoined(true, publisher, kLocalId, WString(u"Ada"), reader, accepted, hosted, seat));
        EXPECT_TRUE(accepted);
        EXPECT_EQ(seat, 1u);
        EXPECT_TRUE(hosted.slots[1].member.hasRatings);
        EXPECT_TRUE(hosted.slots[1].member.ratings == online.ratings);
    }
}

TEST_F(AcceptInviteTest, JoinErrorsShowTheirMessage)
{
    const struct
    {
        uint32_t code;
        const char* message;
    } cases[] = {{2, "Label_CouldNotJoin"},
                 {3, "Label_CouldNotJoin"},
                 {10, "Label_CouldNotJoin"},
                 {6, "Label_GameRoomClosed"},
                 {9, "Label_UnknownError"}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.code);
        Enter();
        bed.Frame();
        online.relay.EmitError(test.code);
        EXPECT_EQ(page->GetState(), AcceptInviteScreen::kJoinFailed);
        EXPECT_TRUE(bed.DialogShown());
        EXPECT_EQ(bed.DialogText(), test.message);
        EXPECT_EQ(bed.host.holds.back(), false);
        bed.Release("btnRight");
        EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    }
}

// Queued already: Continue leaves the queue and the join waits until the
// session is idle; Cancel returns to the main menu, still queued.
TEST_F(AcceptInviteTest, WhileQueuedThePlayerIsAskedFirst)
{
    bed.session.active = true;
    Enter();
    EXPECT_EQ(bed.DialogText(), "Label_CancelQueueConfirmationQuestion");
    EXPECT_EQ(page->GetState(), AcceptInviteScreen::kConfirmLeaveQueue);
    bed.Release("btnRight");
    EXPECT_EQ(bed.session.leaves, 1);
    bed.Frame();
    EXPECT_TRUE(online.joinedLobbies.empty()) << "the session has not left yet";
    bed.session.active = false;
    bed.Frame();
    EXPECT_EQ(online.joinedLobbies.size(), 1u);

    bed.session.active = true;
    Enter();
    bed.Release("btnLeft");
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    EXPECT_EQ(bed.session.leaves, 1);
    EXPECT_EQ(online.joinedLobbies.size(), 1u);
}
