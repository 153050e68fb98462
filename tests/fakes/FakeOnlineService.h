/*
 * Stands in for the online service in tests by appending each outgoing request (searches, created
 * and joined rooms, blobs, settings, match messages, starts, kicks) to a public vector or counter
 * that the test inspects afterwards. Search answers come only from `results`, which the test fills
 * and ClearSearchResults empties, and GetSearchResult and JoinRoom both read it by index. Ratings
 * are read and written through the `ratings` set. Each ranked result made here is given
 * `rankedRecords` and a pointer to `pendingClears`, so it must not be used after this fake is
 * destroyed.
 */
#pragma once

#include "Core/ByteVector.h"
#include "game/match/play/PendingRankedResult.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/online/OnlineService.h"
#include "tests/fakes/FakeMatchApplication.h"
#include "tests/fakes/InstantRatingUploads.h"

#include <vector>

// An online service that keeps what it was asked to do and answers with the
// search results the test sets. Room events are emitted by the test on the
// real relay (GetRoomEvents).
class FakeOnlineService : public OnlineService
{
public:
    // One canned search answer; its position in `results` is the index that the code under test
    // passes to GetSearchResult and JoinRoom.
    struct Result
    {
        uint64_t lobbyId;
        ByteVector roomData;
    };

    // Update does nothing, and SetUpdateEnabled only stores the flag in `updatesEnabled` for the
    // test to check.
    void Update(float) override {}
    void SetUpdateEnabled(bool enabled) override { updatesEnabled = enabled; }
    RoomEventRelay& GetRoomEvents() override { return relay; }

    void SearchRooms(const Vector<LobbySearchKey>& filters) override
    {
        // Copies the filters into a std::vector so a test can compare each search with plain
        // containers; a search never changes `results`.
        searches.push_back(std::vector<LobbySearchKey>(filters.begin(), filters.end()));
    }
    void ClearSearchResults() override { results.clear(); }
    uint32_t GetSearchResultCount() const override { return static_cast<uint32_t>(results.size()); }
    bool GetSearchResult(uint32_t index, uint64_t& lobbyId, ByteVector& roomData) const override
    {
        // An index past the end returns false and leaves both outputs untouched, e.g. index 2 when
        // two results are set.
        if (index >= results.size())
            return false;
        lobbyId = results[index].lobbyId;
        roomData = results[index].roomData;
        return true;
    }
    void CreateRoom(const ByteVector& header, const ByteVector& lobbyForm,
                    const Vector<LobbySearchKey>&) override
    {
        createdHeaders.push_back(header);
        createdRooms.push_back(lobbyForm);
    }
    void JoinRoom(const ByteVector& joinData, uint32_t resultIndex) override
    {
        joinDatas.push_back(joinData);
        // An index past the end of `results` is still recorded, with lobby id 0, so a test can see
        // a join made against an empty or shorter result list.
        joinedLobbies.push_back(resultIndex < results.size() ? results[resultIndex].lobbyId : 0);
    }
    void JoinRoomById(uint64_t lobbyId, const ByteVector& joinData) override
    {
        joinDatas.push_back(joinData);
        joinedLobbies.push_back(lobbyId);
    }
    void LeaveRoom() override { ++leaves; }

    void SetRoomData(const RoomSettings&, const ByteVector&) override { ++roomDataCount; }
    void SendMemberData(const ByteVector& blob, bool) override { sentBlobs.push_back(blob); }
    void SetMemberData(uint64_t, const ByteVector& blob) override { storedBlobs.push_back(blob); }
    void SendRoomSettings(const ByteVector& header) override { sentSettings.push_back(header); }
    void SendMatchMessage(uint32_t kind, const ByteVector& payload) override
    {
        sentMessages.push_back({kind, payload});
    }
    void SendMatchStart(const ByteVector& startBytes) override { starts.push_back(startBytes); }
    void ReopenRoom() override { ++reopens; }
    void KickMember(uint64_t memberId) override { kicks.push_back(memberId); }
    uint64_t GetLocalMemberId() const override { return localMemberId; }

    // Returns the set by value, so callers change the stored ratings only through SetLocalRating.
    RatingRecordSet GetLocalRatings() override { return ratings; }
    void SetLocalRating(uint32_t index, const RatingRecord& record) override { ratings.Set(index, record); }
    RatingUploads* GetRatingUploads() override { return &uploads; }
    OwnerPtr<PendingRankedResult> CreatePendingRankedResult() override
    {
        // Each result gets a pointer to `pendingClears`, so it must not be used after this fake is
        // gone.
        return OwnerPtr<PendingRankedResult>(new RecordingRankedResult(rankedRecords, &pendingClears));
    }
    void HandleMemberUpdate(RoomSettings&, bool, uint32_t, uint64_t, ByteReader&, bool&) override {}

    RoomEventRelay relay;
    RatingRecordSet ratings;
    InstantRatingUploads uploads;
    std::vector<uint32_t> rankedRecords;
    int pendingClears = 0;
    int reopens = 0;
    std::vector<FakeMatchOnline::Sent> sentMessages;
    // Last value given to SetUpdateEnabled; true before any call.
    bool updatesEnabled = true;
    std::vector<Result> results;
    std::vector<std::vector<LobbySearchKey>> searches;
    std::vector<ByteVector> createdHeaders;
    std::vector<ByteVector> createdRooms;
    std::vector<ByteVector> joinDatas;
    std::vector<uint64_t> joinedLobbies;
    int leaves = 0;
    int roomDataCount = 0;
    std::vector<ByteVector> sentBlobs;
    std::vector<ByteVector> storedBlobs;
    std::vector<ByteVector> starts;
    std::vector<ByteVector> sentSettings;
    std::vector<uint64_t> kicks;
    // Returned by GetLocalMemberId; the test sets it to match a member id it uses in room events.
    uint64_t localMemberId = 0;
};
