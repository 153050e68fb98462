#pragma once

#include "game/match/play/RoomEventRelay.h"
#include "game/online/OnlineService.h"
#include "game/online/SteamLobby.h"
#include "game/online/ratings/RatingUploads.h"
#include "game/online/requests/LobbyRequest.h"
#include "game/online/requests/LobbyRequestQueue.h"
#include "game/online/requests/OnlineLobby.h"

namespace Platform
{
class OnlinePlatform;
class PeerNetwork;
class Store;
} // namespace Platform

// LobbyOnlineService: the online service over a lobby, the peer network and
// the user's stored files. It owns the room-event relay and the queue of
// lobby requests; the room's session is reached through the lobby.
class LobbyOnlineService final : public OnlineService
{
public:
    // Every argument must outlive the service.
    LobbyOnlineService(OnlineLobby& lobby, Platform::PeerNetwork& peers, Platform::Store& store,
                       RatingUploads& uploads);
    // The game room's lobby over this process's lobby service and peer
    // transport (the main loop pumps them); settled ratings go to its boards.
    LobbyOnlineService(Platform::OnlinePlatform& platform, Platform::Store& store);
    ~LobbyOnlineService() override;

    void Update(float dt) override;
    void SetUpdateEnabled(bool enabled) override { m_updatesEnabled = enabled; }
    RoomEventRelay& GetRoomEvents() override { return m_relay; }

    void SearchRooms(const Vector<LobbySearchKey>& filters) override;
    void ClearSearchResults() override;
    uint32_t GetSearchResultCount() const override;
    bool GetSearchResult(uint32_t index, uint64_t& lobbyId, ByteVector& roomData) const override;
    void CreateRoom(const ByteVector& header, const ByteVector& lobbyForm,
                    const Vector<LobbySearchKey>& keys) override;
    void JoinRoom(const ByteVector& joinData, uint32_t resultIndex) override;
    void JoinRoomById(uint64_t lobbyId, const ByteVector& joinData) override;
    void LeaveRoom() override;

    void SetRoomData(const RoomSettings& room, const ByteVector& lobbyForm) override;
    void SendMemberData(const ByteVector& blob, bool wantsResult) override;
    void SetMemberData(uint64_t userId, const ByteVector& blob) override;
    void SendRoomSettings(const ByteVector& header) override;
    void SendMatchMessage(uint32_t kind, const ByteVector& payload) override;
    void SendMatchStart(const ByteVector& startBytes) override;
    void ReopenRoom() override;
    void KickMember(uint64_t memberId) override;
    uint64_t GetLocalMemberId() const override;

    RatingRecordSet GetLocalRatings() override;
    void SetLocalRating(uint32_t index, const RatingRecord& record) override;
    RatingUploads* GetRatingUploads() override { return &m_uploads; }
    OwnerPtr<PendingRankedResult> CreatePendingRankedResult() override;
    void HandleMemberUpdate(RoomSettings& room, bool isHost, uint32_t localSlot, uint64_t memberId,
                            ByteReader& data, bool& accepted) override;

private:
    // Settles a pending ranked result, then runs the create or join request.
    void PushAfterSettling(OwnerPtr<LobbyRequest> request);
    HostNetworkSession* GetHostSession() const;

    // The lobby this service made itself; declared first, so that it
    // outlives the requests.
    OwnerPtr<SteamLobby> m_ownLobby;
    OwnerPtr<RatingUploads> m_ownUploads;
    RoomEventRelay m_relay;
    OnlineLobby& m_lobby;
    Platform::Store& m_store;
    RatingUploads& m_uploads;
    LobbyRequestQueue m_queue;
    LobbyRequestContext m_context;
    bool m_updatesEnabled = true;
    bool m_damageReported = false;
};
