#include "game/online/session/QueueGameRoomSession.h"

#include "Core/MessageLog.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/rooms/MatchStartBytes.h"
#include "game/online/rooms/RoomSync.h"
#include "game/online/service/OfflineOnlineService.h"
#include "tests/fakes/FakeOnlineService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr uint64_t kLocalId = 7;
constexpr uint64_t kGuestId = 8;

// One machine's queue over a fake online service, with its message log.
class QueueBed final : public MatchStartHandler, public GameRoomServices
{
public:
    QueueBed() { CreateMessageLog(1); }
    ~QueueBed() override { DestroyMessageLog(); }

    void OnMatchStart(MatchStartInfo* info) override { started.emplace_back(info); }
    WString GetPlayerName() override { return WString(u"Me"); }
    int32_t GetPlayerTitle() override { return RoomMember::kNoTitle; }
    uint32_t DrawMatchSeed() override { return 4242; }

    // Starts the queue and sends its first search.
    void Queue(int32_t gameType, int32_t amount)
    {
        RoomSearchFilter filter;
        filter.gameType = gameType;
        filter.playerAmount = amount;
        session.SetFilter(filter);
        session.Update(0.0f);
        session.Update(0.0f);
    }
    // The search answers with rooms of these lobby ids.
    void Answer(const std::vector<uint64_t>& lobbies)
    {
        for (const uint64_t lobby : lobbies)
            online.results.push_back({lobby, ByteVector()});
        online.relay.EmitSearchDone();
    }
    // A two-player room this machine created, still waiting for its guest.
    void HostTwoPlayerRoom()
    {
        Queue(0, 1);
        Answer({});
        online.relay.EmitRoomReady(kLocalId);
    }
    // The guest asks to join with its join data; returns the verdict.
    bool GuestJoins()
    {
        RoomMember guest;
        guest.character = 1;
        ByteVector join;
        WriteJoinData(guest, 0, false, join);
        ByteReader reader(join);
        return online.relay.EmitMemberJoined(kGuestId, WString(u"Guest"), reader);
    }
    // The guest joins the hosted two-player room, both ready and the host
    // starts the match.
    void StartHostedTwoPlayerMatch()
    {
        HostTwoPlayerRoom();
        GuestJoins();
        session.SetReady(true);
        GuestIsReady();
        session.Update(0.5f);
    }
    // The guest's seat, marked ready, reaches the host as member data.
    bool GuestIsReady()
    {
        RoomSlot guestSeat = session.GetRoom()->slots[1];
        guestSeat.member.ready = true;
        ByteVector blob;
        blob.PushBack(1);
        guestSeat.Write(blob, kFormFull);
        ByteReader blobReader(blob);
        return online.relay.EmitMemberDataBytes(kGuestId, blobReader);
    }
    std::vector<std::string> LinesStartingWith(const char* prefix) const
    {
        std::vector<std::string> lines;
        for (const MessageLogEntry& entry : GetMessageLog()->GetEntries())
        {
            const std::string text = entry.text.CStr();
            const size_t at = text.find("] ");
            if (at != std::string::npos && text.compare(at + 2, std::string(prefix).size(), prefix) == 0)
                lines.push_back(text.substr(at + 2));
        }
        return lines;
    }

    FakeOnlineService online;
    QueueGameRoomSession session{online, *this, *this};
    std::vector<OwnerPtr<MatchStartInfo>> started;
};

// Notes the queue time of every session error a service reports.
class ErrorTimes final : public RoomEventListener
{
public:
    explicit ErrorTimes(const double& now) : m_now(now) {}
    void OnSessionError(uint32_t) override { times.push_back(m_now); }
    std::vector<double> times;

private:
    const double& m_now;
};

// Runs a queue for the given seconds at 40 frames a second; answer runs after
// every frame to play the lobby's part. Gives the time of every failed attempt.
std::vector<double> QueueFor(double seconds, OnlineService& online, QueueGameRoomSession& session,
                             const std::function<void()>& answer)
{
    double now = 0.0;
    const SharedPtr<ErrorTimes> errors(new ErrorTimes(now));
    online.GetRoomEvents().Errors().Connect(SharedPtr<RoomEventListener>(errors));
    RoomSearchFilter filter;
    filter.playerAmount = 1;
    session.SetFilter(filter);
    constexpr float kFrame = 1.0f / 40.0f;
    for (; now < seconds; now += kFrame)
    {
        session.Update(kFrame);
        answer();
    }
    online.GetRoomEvents().Errors().Disconnect(SharedPtr<RoomEventListener>(errors));
    return errors->times;
}

std::vector<double> PausesBetween(const std::vector<double>& times)
{
    std::vector<double> pauses;
    for (size_t i = 1; i < times.size(); ++i)
        pauses.push_back(times[i] - times[i - 1]);
    return pauses;
}

uint32_t KeyValue(const std::vector<LobbySearchKey>& keys, uint32_t key, uint32_t comparison)
{
    for (const LobbySearchKey& entry : keys)
        if (entry.key == key && entry.comparison == comparison)
            return entry.value;
    return UINT32_MAX;
}

} // namespace

TEST(GameRoomSession, AFriendlyQueueSearchesOnceThenCreatesAQueuedRoom)
{
    QueueBed bed;
    bed.Queue(0, 0);
    ASSERT_EQ(bed.online.searches.size(), 1u);
    EXPECT_EQ(KeyValue(bed.online.searches[0], 0, 1), 4u);
    EXPECT_EQ(KeyValue(bed.online.searches[0], 7, 1), UINT32_MAX);
    bed.Answer({});
    ASSERT_EQ(bed.online.createdRooms.size(), 1u);
    EXPECT_EQ(bed.session.GetState(), QueueGameRoomSession::kCreating);
    const RoomSettings& room = *bed.session.GetRoom();
    EXPECT_TRUE(room.queued);
    EXPECT_GE(room.CountUsedSlots(), 2u);
    EXPECT_LE(room.CountUsedSlots(), 4u);
    EXPECT_TRUE(IsRoomOfItsMapSize(room));

    bed.online.relay.EmitRoomReady(kLocalId);
    EXPECT_TRUE(bed.session.IsInRoom());
    EXPECT_EQ(bed.session.GetRoom()->slots[0].member.userId, kLocalId);
    EXPECT_EQ(bed.online.storedBlobs.size(), 1u);
}

TEST(GameRoomSession, ARankedQueueOfAnySizeSearchesNineTimesBeforeItCreates)
{
    QueueBed bed;
    bed.online.ratings.Set(0, RatingRecord(1000, 80, 0));
    bed.Queue(1, 0);
    for (int i = 0; i < 9; ++i)
        bed.Answer({});
    ASSERT_EQ(bed.online.searches.size(), 9u);
    const uint32_t sizes[] = {12, 12, 12, 13, 13, 13, 14, 14, 14};
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(KeyValue(bed.online.searches[i], 0, 0), sizes[i]) << i;
    // Around the rating, then above it, then below it.
    EXPECT_EQ(KeyValue(bed.online.searches[0], 7, 2), 900u);
    EXPECT_EQ(KeyValue(bed.online.searches[1], 7, 2), 1101u);
    EXPECT_EQ(KeyValue(bed.online.searches[2], 7, 1), 899u);
    EXPECT_EQ(bed.online.createdRooms.size(), 1u);
    EXPECT_EQ(bed.session.GetRoom()->slots[0].member.hasRatings, true);

    // Twenty rooms around the rating are enough: the first of them is joined.
    QueueBed full;
    full.Queue(1, 1);
    std::vector<uint64_t> twenty;
    for (uint64_t id = 1; id <= 20; ++id)
        twenty.push_back(id);
    full.Answer(twenty);
    EXPECT_EQ(full.online.searches.size(), 1u);
    EXPECT_EQ(full.online.joinedLobbies, std::vector<uint64_t>{1});
}

TEST(GameRoomSession, AFailedJoinTriesAnotherRoomThenCreates)
{
    QueueBed bed;
    bed.Queue(0, 1);
    bed.Answer({101, 102});
    EXPECT_EQ(bed.online.joinedLobbies, std::vector<uint64_t>{101});
    bed.online.relay.EmitError(2);
    EXPECT_EQ(bed.session.GetState(), QueueGameRoomSession::kSearchPending);
    bed.session.Update(1.0f);
    bed.Answer({101, 102});
    EXPECT_EQ(bed.online.joinedLobbies, (std::vector<uint64_t>{101, 102}));

    bed.online.relay.EmitError(2);
    bed.session.Update(2.0f);
    bed.Answer({102});
    EXPECT_EQ(bed.online.joinedLobbies.size(), 2u);
    EXPECT_EQ(bed.online.createdRooms.size(), 1u);
    // Failures in a row are one run, logged when it starts.
    EXPECT_EQ(bed.LinesStartingWith("Error: "), (std::vector<std::string>{"Error: Join failed."}));
}

TEST(GameRoomSession, APlayerNotReadyLeavesTheFullRoomAt31Seconds)
{
    QueueBed bed;
    bed.HostTwoPlayerRoom();
    ASSERT_TRUE(bed.GuestJoins());
    ASSERT_TRUE(bed.session.IsRoomFull());
    EXPECT_EQ(bed.session.GetRoom()->slots[1].member.userId, kGuestId);
    EXPECT_EQ(bed.session.GetReadySecondsLeft(), 30u);
    for (int second = 1; second <= 30; ++second)
        bed.session.Update(1.0f);
    EXPECT_TRUE(bed.session.IsInRoom());
    EXPECT_EQ(bed.session.GetReadySecondsLeft(), 1u);
    bed.session.Update(1.0f);
    EXPECT_EQ(bed.session.GetState(), QueueGameRoomSession::kIdle);
    EXPECT_EQ(bed.online.leaves, 1);
    const std::vector<std::string> expected = {
        "Time left for ready: 30s.", "Time left for ready: 20s.", "Time left for ready: 10s.",
        "Time left for ready: 5s.",  "Time left for ready: 4s.",  "Time left for ready: 3s.",
        "Time left for ready: 2s.",  "Time left for ready: 1s.",  "Time left for ready: 0s."};
    EXPECT_EQ(bed.LinesStartingWith("Time left"), expected);
    EXPECT_EQ(bed.LinesStartingWith("Leaving game room...").size(), 1u);
}

TEST(GameRoomSession, TheHostStartsWhenAllAreReadyAndTheGuestPlaysTheSameMatch)
{
    QueueBed host;
    host.HostTwoPlayerRoom();
    ASSERT_TRUE(host.GuestJoins());
    host.session.SetReady(true);
    host.session.Update(0.5f);
    EXPECT_TRUE(host.online.starts.empty());

    // The guest's ready seat reaches the host as member data.
    EXPECT_TRUE(host.GuestIsReady());
    host.session.Update(0.5f);
    ASSERT_EQ(host.online.starts.size(), 1u);
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0]->seed, 4242u);
    EXPECT_TRUE(host.started[0]->isHost);
    EXPECT_EQ(host.session.GetState(), QueueGameRoomSession::kIdle);
    EXPECT_EQ(host.online.leaves, 0);

    // The guest, in the same room, hands over the same room, order and seed.
    QueueBed guest;
    guest.Queue(0, 1);
    guest.Answer({55});
    ByteVector header;
    host.started[0]->room->Write(header, kRoomFormHeader);
    ByteVector hostBlob;
    WriteRoomSlotList(*host.started[0]->room, hostBlob);
    Vector<RoomStateMember> members;
    members.PushBack(RoomStateMember{kLocalId, hostBlob});
    ByteReader headerReader(header);
    guest.online.relay.EmitJoined(headerReader, kGuestId, members);
    ASSERT_TRUE(guest.session.IsInRoom());
    ByteReader start(host.online.starts[0]);
    guest.online.relay.EmitStartMessage(start);
    ASSERT_EQ(guest.started.size(), 1u);
    EXPECT_EQ(guest.started[0]->seed, 4242u);
    EXPECT_EQ(guest.started[0]->localSlot, 1u);
    EXPECT_FALSE(guest.started[0]->isHost);
    EXPECT_EQ(guest.started[0]->order.Get(0), host.started[0]->order.Get(0));
    ByteVector hostRoom;
    ByteVector guestRoom;
    host.started[0]->room->Write(hostRoom, kRoomFormFull);
    guest.started[0]->room->Write(guestRoom, kRoomFormFull);
    EXPECT_TRUE(std::equal(hostRoom.begin(), hostRoom.end(), guestRoom.begin(), guestRoom.end()));
}

TEST(GameRoomSession, AStartThatDoesNotReadWholeMakesTheGuestLeave)
{
    QueueBed guest;
    guest.Queue(0, 1);
    guest.Answer({55});
    RoomSettings room;
    room.mapId = 3;
    room.queued = true;
    room.slots[0].type = kSlotLocal;
    room.slots[0].SetMember(RoomMember());
    room.slots[0].member.userId = kLocalId;
    room.slots[1].type = kSlotOpenOnline;
    room.slots[1].SetMember(RoomMember());
    room.slots[1].member.userId = kGuestId;
    ByteVector header;
    room.Write(header, kRoomFormHeader);
    ByteVector blob;
    WriteRoomSlotList(room, blob);
    Vector<RoomStateMember> members;
    members.PushBack(RoomStateMember{kLocalId, blob});
    ByteReader headerReader(header);
    guest.online.relay.EmitJoined(headerReader, kGuestId, members);
    ASSERT_TRUE(guest.session.IsInRoom());

    ByteVector start;
    MatchStartBytes::Write(room, PlayerOrder::Identity(2), 1, 0, start);
    start.PushBack(0);
    ByteReader reader(start);
    guest.online.relay.EmitStartMessage(reader);
    EXPECT_TRUE(guest.started.empty());
    EXPECT_EQ(guest.online.leaves, 1);
    EXPECT_EQ(guest.session.GetState(), QueueGameRoomSession::kIdle);
}

TEST(GameRoomSession, ADepartureMakesThePlayersConfirmAgain)
{
    QueueBed bed;
    bed.HostTwoPlayerRoom();
    ASSERT_TRUE(bed.GuestJoins());
    bed.session.SetReady(true);
    EXPECT_TRUE(bed.session.IsSlotReady(0));
    bed.online.relay.EmitMemberLeft(kGuestId);
    EXPECT_FALSE(bed.session.IsSlotReady(0));
    EXPECT_FALSE(bed.session.IsRoomFull());
    EXPECT_EQ(bed.LinesStartingWith("Waiting for"),
              (std::vector<std::string>{"Waiting for 1 more player(s).", "Waiting for 1 more player(s)."}));
}

TEST(GameRoomSession, LeavingWhileSearchingStopsWhenTheSearchAnswers)
{
    QueueBed bed;
    // Leaving while idle leaves nothing behind: the next queue starts.
    bed.session.LeaveQueue();
    bed.Queue(0, 1);
    ASSERT_EQ(bed.online.searches.size(), 1u);
    bed.session.LeaveQueue();
    EXPECT_EQ(bed.LinesStartingWith("Leaving Queue...").size(), 1u);
    bed.Answer({9});
    EXPECT_EQ(bed.session.GetState(), QueueGameRoomSession::kIdle);
    EXPECT_TRUE(bed.online.joinedLobbies.empty());
    EXPECT_EQ(bed.online.leaves, 0);
    EXPECT_EQ(bed.LinesStartingWith("Left Queue.").size(), 1u);
}

// "Play again" after a queued match queues anew with the match's room: the
// same game type, size and map, from the idle session the match start left.
TEST(GameRoomSession, AFinishedQueuedMatchQueuesAgainWithItsRoom)
{
    QueueBed host;
    host.StartHostedTwoPlayerMatch();
    ASSERT_EQ(host.started.size(), 1u);
    ASSERT_EQ(host.session.GetState(), QueueGameRoomSession::kIdle);
    const RoomSettings& played = *host.started[0]->room;

    host.session.RequeueFromRoomSettings(played, host.started[0]->localSlot);
    host.session.Update(0.0f);
    EXPECT_EQ(host.LinesStartingWith("Joining Queue...").size(), 2u);
    EXPECT_EQ(host.session.GetState(), QueueGameRoomSession::kSearchPending) << "it searches next";
    const RoomSearchFilter& filter = *host.session.GetFilter();
    EXPECT_EQ(filter.gameType, played.gameType);
    EXPECT_EQ(filter.playerAmount, 1) << "two players";
    EXPECT_EQ(filter.map, played.mapId);
}

// "Play again" after a queued match whose room stays: the session takes the
// room over as it stands, with no search and no leaving, and the next match
// of the same two players starts once both are ready again.
TEST(GameRoomSession, AFinishedQueuedMatchGoesBackIntoTheQueueInItsRoom)
{
    QueueBed host;
    host.StartHostedTwoPlayerMatch();
    ASSERT_EQ(host.started.size(), 1u);
    const size_t searches = host.online.searches.size();
    // The match started with nobody ready.
    OwnerPtr<RoomSettings> room = MakeOwned<RoomSettings>(*host.started[0]->room);
    for (RoomSlot& slot : room->slots)
        slot.member.ready = false;

    host.session.JoinQueueFromRoom(static_cast<OwnerPtr<RoomSettings>&&>(room), true, 0);
    EXPECT_TRUE(host.session.IsInRoom());
    EXPECT_TRUE(host.session.IsRoomFull());
    host.session.Update(0.5f);
    EXPECT_EQ(host.online.searches.size(), searches);
    EXPECT_EQ(host.online.leaves, 0);
    EXPECT_EQ(host.online.starts.size(), 1u) << "nobody is ready yet";

    host.session.SetReady(true);
    ASSERT_TRUE(host.GuestIsReady());
    host.session.Update(0.5f);
    ASSERT_EQ(host.started.size(), 2u);
    const RoomSettings& next = *host.started[1]->room;
    EXPECT_EQ(next.slots[0].member.userId, kLocalId);
    EXPECT_EQ(next.slots[1].member.userId, kGuestId);
    EXPECT_EQ(host.started[1]->localSlot, 0u);
    EXPECT_EQ(host.online.leaves, 0);
}

// A lobby that cannot be reached (searches find nothing, every room creation
// fails) and a machine that cannot go online (every search fails) keep the
// queue alive, but its attempts pause 1, 2, 4, 8 and 16 s, then 30 s each,
// and the run of failures is logged once, not with every attempt.
TEST(GameRoomSession, AFailingLobbyIsRetriedWithGrowingPausesAndLoggedOnce)
{
    const std::vector<double> expectedPauses = {1, 2, 4, 8, 16, 30, 30, 30, 30};
    auto expectPaced = [&](const std::vector<double>& failures, QueueBed& bed, const char* service)
    {
        const std::vector<double> pauses = PausesBetween(failures);
        ASSERT_EQ(pauses.size(), expectedPauses.size()) << service;
        for (size_t i = 0; i < pauses.size(); ++i)
            EXPECT_NEAR(pauses[i], expectedPauses[i], 0.05) << service << " pause " << i;
        EXPECT_EQ(bed.LinesStartingWith("Error: ").size(), 1u) << service;
        EXPECT_EQ(bed.LinesStartingWith("Searching for game rooms...").size(), 1u) << service;
        EXPECT_LT(GetMessageLog()->GetEntries().Size(), 25u) << service;
    };

    {
        QueueBed bed;
        size_t answered = 0;
        size_t refused = 0;
        auto unreachable = [&]
        {
            for (; answered < bed.online.searches.size(); ++answered)
                bed.online.relay.EmitSearchDone();
            for (; refused < bed.online.createdRooms.size(); ++refused)
                bed.online.relay.EmitError(1);
        };
        // Nearly three minutes: ten attempts.
        expectPaced(QueueFor(170.0, bed.online, bed.session, unreachable), bed, "unreachable lobby");

        // When a room can be made again the run ends, logged once, and the
        // next failure pauses a second again.
        bed.session.Update(30.0f);
        bed.online.relay.EmitSearchDone();
        ASSERT_EQ(bed.online.createdRooms.size(), refused + 1);
        bed.online.relay.EmitRoomReady(kLocalId);
        EXPECT_EQ(bed.LinesStartingWith("The game rooms answer again after 10 failed attempt(s).").size(),
                  1u);
        bed.online.relay.EmitError(10);
        bed.session.Update(0.0f);
        bed.online.relay.EmitSearchDone();
        bed.online.relay.EmitError(1);
        EXPECT_EQ(bed.LinesStartingWith("Error: ").size(), 3u);
        const size_t searches = bed.online.searches.size();
        bed.session.Update(0.9f);
        EXPECT_EQ(bed.online.searches.size(), searches);
        bed.session.Update(0.2f);
        EXPECT_EQ(bed.online.searches.size(), searches + 1);
    }
    {
        QueueBed bed;
        OfflineOnlineService offline;
        QueueGameRoomSession session(offline, bed, bed);
        expectPaced(QueueFor(170.0, offline, session, [] {}), bed, "offline service");

        // Leaving during a pause stops at once.
        session.LeaveQueue();
        session.Update(0.0f);
        EXPECT_EQ(session.GetState(), QueueGameRoomSession::kIdle);
    }
}
