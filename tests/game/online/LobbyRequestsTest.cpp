/*
 * Exercises the lobby request queue and the lobby-backed online service on fakes of the lobby,
 * peer network, store and rating uploads. The queue test follows each request's start, stop and
 * deletion through a shared log. The service tests drive frames with Update, answer the fake lobby
 * by hand and read back what RecordingRoomEvents heard. Together they pin the error numbers for
 * failed creates, failed joins, owner departures and lost connections, the owner hand-over during
 * a match, and the settling of a stored pending ranked result before a room is made.
 */
#include "game/online/requests/LobbyRequestQueue.h"
#include "game/online/service/LobbyOnlineService.h"

#include "game/match/play/PendingRankedResult.h"
#include "game/network/session/HostNetworkSession.h"
#include "game/online/ratings/RatingFiles.h"
#include "game/online/ratings/StorePendingRankedResult.h"
#include "game/progress/SaveFraming.h"
#include "tests/fakes/FakeOnlineLobby.h"
#include "tests/fakes/FakePeerNetwork.h"
#include "tests/fakes/FakeStore.h"
#include "tests/fakes/InstantRatingUploads.h"
#include "tests/fakes/RecordingRoomEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// kLocalId is this machine's own member id, given to both the fake lobby and the fake peer
// network; the other two are remote members.
constexpr uint64_t kLocalId = 11;
constexpr uint64_t kHostId = 22;
constexpr uint64_t kOtherId = 33;

// A request that writes what happens to it into a shared log.
class LoggingRequest final : public LobbyRequest
{
public:
    LoggingRequest(LobbyRequestContext& context, std::vector<std::string>& log, const char* name)
        : LobbyRequest(context), m_log(log), m_name(name)
    {
    }
    // Logging in the destructor shows when the queue really deletes a request, apart from when it
    // stops it.
    ~LoggingRequest() override { m_log.push_back(m_name + " deleted"); }
    void Start() override { m_log.push_back(m_name + " started"); }
    void Update() override { m_log.push_back(m_name + " updated"); }
    void Stop() override { m_log.push_back(m_name + " stopped"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// The online service of one machine over a scripted lobby.
struct OnlineBed
{
    OnlineBed()
    {
        // The recorder hears the service's room events from here on, and one frame runs before any
        // test step.
        events->ConnectTo(service.GetRoomEvents(), events);
        service.Update(0.0f);
    }

    // Frames until the lobby was asked to create or join.
    void Settle()
    {
        // Three frames cover the wait for a pending ranked result to settle before a create goes
        // out: after a single frame no create has been asked for.
        for (int i = 0; i < 3; ++i)
            service.Update(0.0f);
    }

    // These are declared before service, so they are built before the service that refers to them.
    FakeOnlineLobby lobby{kLocalId};
    FakePeerHub hub;
    FakePeerNetwork peers{hub, kLocalId};
    FakeStore store;
    InstantRatingUploads uploads;
    LobbyOnlineService service{lobby, peers, store, uploads};
    SharedPtr<RecordingRoomEvents> events{new RecordingRoomEvents()};
};

} // namespace

TEST(LobbyRequestQueue, TwoPushesInOneFrameStopEachOnceAndDeleteNextFrame)
{
    std::vector<std::string> log;
    FakeOnlineLobby lobby(kLocalId);
    RoomEventRelay relay;
    FakePeerHub hub;
    FakePeerNetwork peers(hub, kLocalId);
    LobbyRequestQueue queue;
    LobbyRequestContext context{lobby, relay, queue, peers};
    queue.Push(MakeOwned<LoggingRequest>(context, log, "a"));
    queue.Update();
    // Clearing leaves only the calls made by the next pushes and frame to compare.
    log.clear();

    queue.Push(MakeOwned<LoggingRequest>(context, log, "b"));
    queue.Push(MakeOwned<LoggingRequest>(context, log, "c"));
    // Each push stops the running request and starts the new one at once, so b is started and
    // stopped within the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a stopped", "b started", "b stopped", "c started"}));
    log.clear();
    queue.Update();
    // Stopped requests are deleted only on the next Update, before the current one is updated.
    EXPECT_EQ(log, (std::vector<std::string>{"a deleted", "b deleted", "c updated"}));
}

TEST(LobbyRequests, ACreatedRoomRunsItsHostSessionUntilThePlayerLeaves)
{
    OnlineBed bed;
    Vector<LobbySearchKey> keys;
    keys.PushBack(LobbySearchKey{0, 12, 0});
    bed.service.CreateRoom(ByteVector(), ByteVector(), keys);
    bed.Settle();
    ASSERT_EQ(bed.lobby.creates, 1);
    EXPECT_EQ(bed.lobby.createdKeys.Size(), 1u);
    // Search keys reach the lobby on create and are published once the create succeeds.
    bed.lobby.AnswerCreate(true);
    EXPECT_EQ(bed.lobby.publishedKeys.Size(), 1u);
    bed.service.Update(0.0f);
    // Two more frames pass before room ready is reported.
    bed.service.Update(0.0f);
    EXPECT_EQ(bed.events->roomReady, std::vector<uint64_t>{kLocalId});
    EXPECT_EQ(bed.service.GetLocalMemberId(), kLocalId);

    bed.service.LeaveRoom();
    bed.service.Update(0.0f);
    EXPECT_EQ(bed.lobby.leaves, 1);
    EXPECT_EQ(bed.events->leftRoom, 1);
    EXPECT_TRUE(bed.events->errors.empty());
    // The lobby's network session is gone only on a later frame after the leave.
    bed.service.Update(0.0f);
    EXPECT_FALSE(bed.lobby.GetSession());
}

TEST(LobbyRequests, LobbiesThatCannotBeMadeOrEnteredAreErrorsOneAndTwo)
{
    OnlineBed bed;
    bed.service.CreateRoom(ByteVector(), ByteVector(), Vector<LobbySearchKey>());
    bed.Settle();
    bed.lobby.AnswerCreate(false);
    bed.service.JoinRoomById(77, ByteVector());
    bed.Settle();
    EXPECT_EQ(bed.lobby.joinedLobby, 77u);
    bed.lobby.AnswerJoin(false);
    bed.service.Update(0.0f);
    // A failed create reports 1 and a failed join 2, in the order they were answered.
    EXPECT_EQ(bed.events->errors, (std::vector<uint32_t>{1, 2}));
    EXPECT_FALSE(bed.lobby.GetSession());
}

TEST(LobbyRequests, TheOwnerLeavingBeforeTheMatchClosesTheRoom)
{
    OnlineBed bed;
    bed.service.JoinRoomById(5, ByteVector());
    bed.Settle();
    bed.lobby.AnswerJoin(true, kHostId, {kHostId, kOtherId});
    bed.service.Update(0.0f);
    ASSERT_TRUE(bed.lobby.GetSession());

    // The room is not closed yet, so the owner leaving ends it with error 6 and no new owner, and
    // this member leaves the lobby.
    bed.lobby.OwnerLeaves(kOtherId);
    bed.service.Update(0.0f);
    EXPECT_EQ(bed.events->errors, std::vector<uint32_t>{6});
    EXPECT_TRUE(bed.events->owners.empty());
    EXPECT_EQ(bed.lobby.leaves, 1);
}

TEST(LobbyRequests, ATakeOverDuringTheMatchKeepsThisMembersOwnCount)
{
    OnlineBed bed;
    bed.service.JoinRoomById(5, ByteVector());
    bed.Settle();
    bed.lobby.AnswerJoin(true, kHostId, {kHostId, kOtherId});
    bed.service.Update(0.0f);
    const SharedPtr<NetworkSession> client = bed.lobby.GetSession();
    ASSERT_TRUE(client);
    // Closing the room marks the match as running, which turns an owner change into a hand-over.
    client->SetRoomClosed(true);
    ByteVector payload;
    payload.PushBack(1);
    bed.service.SendMatchMessage(0, payload);
    bed.service.SendMatchMessage(0, payload);
    ASSERT_EQ(client->GetOutgoingSequence(), 2u);

    // Another member takes over: only the owner changes.
    bed.lobby.OwnerLeaves(kOtherId);
    EXPECT_EQ(bed.events->owners, std::vector<uint64_t>{kOtherId});
    EXPECT_EQ(bed.lobby.GetSession().Get(), client.Get());

    // This member takes over: its host session numbers on from its own 2.
    bed.lobby.OwnerLeaves(kLocalId);
    EXPECT_EQ(bed.events->owners, (std::vector<uint64_t>{kOtherId, kLocalId}));
    const SharedPtr<NetworkSession> host = bed.lobby.GetSession();
    ASSERT_TRUE(host);
    EXPECT_NE(host.Get(), client.Get());
    EXPECT_EQ(host->GetOutgoingSequence(), 2u);
    EXPECT_TRUE(bed.events->errors.empty());
}

TEST(LobbyRequests, ALostConnectionIsANetworkFailureAndSearchesAlwaysAnswer)
{
    OnlineBed bed;
    bed.service.JoinRoomById(5, ByteVector());
    bed.Settle();
    bed.lobby.AnswerJoin(true, kHostId, {kHostId});
    bed.service.Update(0.0f);
    bed.lobby.LoseConnection();
    bed.service.Update(0.0f);
    EXPECT_EQ(bed.events->errors, std::vector<uint32_t>{10});

    bed.service.SearchRooms(Vector<LobbySearchKey>());
    // An empty result still reports the search as done.
    bed.lobby.AnswerSearch(Vector<LobbySearchResult>());
    EXPECT_EQ(bed.events->searchesDone, 1);
    EXPECT_EQ(bed.service.GetSearchResultCount(), 0u);
}

TEST(LobbyRequests, APendingRankedResultIsSettledBeforeTheRoomIsMade)
{
    OnlineBed bed;
    // A two-player match the local player left while behind an equal rival.
    const std::vector<uint8_t> pending{2, 0, 0xE8, 0x03, 80, 0, 0, 0, 0, 1, 0xE8, 0x03, 80, 0, 0, 0, 0};
    const DatagramPacket framed = FrameSave(pending.data(), static_cast<uint32_t>(pending.size()));
    // The framed bytes go into the store as the file whose pending result the service settles.
    bed.store.files["00002.bin"].assign(framed.Data(), framed.Data() + framed.Length());

    bed.service.CreateRoom(ByteVector(), ByteVector(), Vector<LobbySearchKey>());
    bed.service.Update(0.0f);
    // One frame is not enough: the create waits until the pending result is settled.
    EXPECT_EQ(bed.lobby.creates, 0);
    bed.Settle();
    EXPECT_EQ(bed.lobby.creates, 1);
    RatingRecordSet ratings;
    ASSERT_EQ(LoadRatingRecords(bed.store, ratings), RatingFileState::Good);
    // Settling writes record 0 back as (990, 81, 1), updates the service's own ratings, starts one
    // upload for index 0 and empties the stored pending result.
    EXPECT_EQ(ratings.Get(0), RatingRecord(990, 81, 1));
    EXPECT_EQ(bed.service.GetLocalRatings().Get(0).GetRating(), 990);
    EXPECT_EQ(bed.uploads.starts, 1);
    EXPECT_EQ(bed.uploads.lastIndex, 0u);
    StorePendingRankedResult emptied(bed.store);
    EXPECT_FALSE(emptied.Exists());
    // The service can still make a new pending result after the stored one was settled.
    const OwnerPtr<PendingRankedResult> result = bed.service.CreatePendingRankedResult();
    ASSERT_TRUE(result);
}
