#pragma once

#include "game/match/play/PendingRankedResult.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/online/OnlineService.h"

// OfflineOnlineService: the online service of a machine that cannot go
// online (no lobby service could be made, or the peer transport cannot
// listen), and of the application before its content has loaded. Searches
// find nothing, rooms can be neither made nor joined (errors 1 and 2), and
// nothing is sent. Ratings are not kept.
class OfflineOnlineService final : public OnlineService
{
public:
    void Update(float) override {}
    void SetUpdateEnabled(bool) override {}
    RoomEventRelay& GetRoomEvents() override { return m_relay; }

    void SearchRooms(const Vector<LobbySearchKey>&) override { m_relay.EmitError(8); }
    void ClearSearchResults() override {}
    uint32_t GetSearchResultCount() const override { return 0; }
    bool GetSearchResult(uint32_t, uint64_t&, ByteVector&) const override { return false; }
    void CreateRoom(const ByteVector&, const ByteVector&, const Vector<LobbySearchKey>&) override
    {
        m_relay.EmitError(1);
    }
    void JoinRoom(const ByteVector&, uint32_t) override { m_relay.EmitError(2); }
    void JoinRoomById(uint64_t, const ByteVector&) override { m_relay.EmitError(2); }
    void LeaveRoom() override {}

    void SetRoomData(const RoomSettings&, const ByteVector&) override {}
    void SendMemberData(const ByteVector&, bool) override {}
    void SetMemberData(uint64_t, const ByteVector&) override {}
    void SendRoomSettings(const ByteVector&) override {}
    void SendMatchMessage(uint32_t, const ByteVector&) override {}
    void SendMatchStart(const ByteVector&) override {}
    void ReopenRoom() override {}
    void KickMember(uint64_t) override {}
    uint64_t GetLocalMemberId() const override { return 0; }

    RatingRecordSet GetLocalRatings() override { return RatingRecordSet(); }
    void SetLocalRating(uint32_t, const RatingRecord&) override {}
    RatingUploads* GetRatingUploads() override { return nullptr; }
    OwnerPtr<PendingRankedResult> CreatePendingRankedResult() override { return {}; }
    void HandleMemberUpdate(RoomSettings&, bool, uint32_t, uint64_t, ByteReader&, bool&) override {}

private:
    RoomEventRelay m_relay;
};
