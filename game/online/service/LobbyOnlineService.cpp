/*
 * Implements the online service over a lobby. Searches, room creation and joins become requests on
 * m_queue, which Update drives; create and join are wrapped so a pending ranked result settles
 * first. Room and member data go through the lobby's current session, and host-only actions go
 * through the active request's host session. Ratings are loaded from and saved to the store. Both
 * constructors queue an IdleRequest, so the queue has a request before any call.
 */
#include "game/online/service/LobbyOnlineService.h"

#include "Core/ByteReader.h"
#include "game/network/messages/MemberDataMessage.h"
#include "game/network/messages/RoomSettingsMessage.h"
#include "game/network/session/HostNetworkSession.h"
#include "game/online/ratings/LeaderboardRatingUploads.h"
#include "game/online/ratings/PendingResultSettler.h"
#include "game/online/ratings/RatingFiles.h"
#include "game/online/ratings/StorePendingRankedResult.h"
#include "game/online/requests/CreateRoomRequest.h"
#include "game/online/requests/IdleRequest.h"
#include "game/online/requests/JoinRoomRequest.h"
#include "game/online/requests/SearchRoomsRequest.h"
#include "game/online/requests/SettlePendingResultRequest.h"
#include "game/online/rooms/RoomSearchKeys.h"
#include "game/online/rooms/RoomSync.h"
#include "platform/store/OnlinePlatform.h"

#include <cstdio>

// m_context binds m_relay and m_queue, which are declared before it and so are already
// constructed.
LobbyOnlineService::LobbyOnlineService(OnlineLobby& lobby, Platform::PeerNetwork& peers,
                                       Platform::Store& store, RatingUploads& uploads)
    : m_lobby(lobby), m_store(store), m_uploads(uploads), m_context{lobby, m_relay, m_queue, peers}
{
    m_queue.Push(MakeOwned<IdleRequest>(m_context));
}

// m_lobby and m_uploads refer to the objects this constructor creates, and those live as long as
// the service.
LobbyOnlineService::LobbyOnlineService(Platform::OnlinePlatform& platform, Platform::Store& store)
    : m_ownLobby(new SteamLobby(platform.GetLobbyService(), &platform.GetPeerTransport())),
      m_ownUploads(new LeaderboardRatingUploads(platform.GetLobbyService())), m_lobby(*m_ownLobby),
      m_store(store),
      m_uploads(*m_ownUploads), m_context{*m_ownLobby, m_relay, m_queue, platform.GetPeerTransport()}
{
    m_queue.Push(MakeOwned<IdleRequest>(m_context));
}

LobbyOnlineService::~LobbyOnlineService() = default;

void LobbyOnlineService::Update(float)
{
    // While updates are disabled no request advances, but pushed requests still queue up.
    if (!m_updatesEnabled)
        return;
    m_queue.Update();
}

void LobbyOnlineService::SearchRooms(const Vector<LobbySearchKey>& filters)
{
    // Each call queues a new search request. Its rooms are added to the lobby's list, which only
    // ClearSearchResults empties.
    m_queue.Push(MakeOwned<SearchRoomsRequest>(m_context, filters));
}

void LobbyOnlineService::ClearSearchResults()
{
    m_lobby.ClearSearchResults();
}

uint32_t LobbyOnlineService::GetSearchResultCount() const
{
    return static_cast<uint32_t>(m_lobby.GetSearchResults().Size());
}

bool LobbyOnlineService::GetSearchResult(uint32_t index, uint64_t& lobbyId, ByteVector& roomData) const
{
    const Vector<LobbySearchResult>& results = m_lobby.GetSearchResults();
    // An out-of-range index returns false and leaves both outputs unchanged.
    if (index >= results.Size())
        return false;
    lobbyId = results[index].lobbyId;
    roomData = results[index].roomData;
    return true;
}

void LobbyOnlineService::PushAfterSettling(OwnerPtr<LobbyRequest> request)
{
    // Ratings are read from the store when the request is queued, not when the settling runs.
    OwnerPtr<PendingResultSettler> settler(new PendingResultSettler(m_store, GetLocalRatings(), m_uploads));
    m_queue.Push(MakeOwned<SettlePendingResultRequest>(m_context,
                                                       static_cast<OwnerPtr<PendingResultSettler>&&>(settler),
                                                       static_cast<OwnerPtr<LobbyRequest>&&>(request)));
}

void LobbyOnlineService::CreateRoom(const ByteVector& header, const ByteVector& lobbyForm,
                                    const Vector<LobbySearchKey>& keys)
{
    PushAfterSettling(MakeOwned<CreateRoomRequest>(m_context, header, lobbyForm, keys));
}

void LobbyOnlineService::JoinRoom(const ByteVector& joinData, uint32_t resultIndex)
{
    uint64_t lobbyId = 0;
    ByteVector roomData;
    // resultIndex names a room in the lobby's current result list.
    if (!GetSearchResult(resultIndex, lobbyId, roomData))
    {
        // No such room: the join fails as a lobby that cannot be entered does.
        m_relay.EmitError(2);
        return;
    }
    JoinRoomById(lobbyId, joinData);
}

void LobbyOnlineService::JoinRoomById(uint64_t lobbyId, const ByteVector& joinData)
{
    PushAfterSettling(MakeOwned<JoinRoomRequest>(m_context, lobbyId, joinData));
}

void LobbyOnlineService::LeaveRoom()
{
    // Leaving works by flagging the session with kErrorLeft; with no session, nothing happens.
    const SharedPtr<NetworkSession> session = m_lobby.GetSession();
    if (session)
        session->SetError(NetworkSession::kErrorLeft);
}

HostNetworkSession* LobbyOnlineService::GetHostSession() const
{
    const LobbyRequest* active = m_queue.GetActive();
    // Host actions need both an active request and local ownership of the lobby. Otherwise this
    // returns null and the callers do nothing.
    return active != nullptr && m_lobby.IsLocalOwner() ? active->GetHostSession() : nullptr;
}

void LobbyOnlineService::SetRoomData(const RoomSettings& room, const ByteVector& lobbyForm)
{
    HostNetworkSession* host = GetHostSession();
    if (host == nullptr)
        return;
    Vector<LobbySearchKey> keys;
    // The keys are rebuilt from the room on every call, so the published keys follow changes to
    // seats, map and characters.
    BuildRoomSearchKeys(room, keys);
    host->PublishRoomData(lobbyForm);
    host->PublishSearchKeys(keys);
}

void LobbyOnlineService::SendMemberData(const ByteVector& blob, bool wantsResult)
{
    const SharedPtr<NetworkSession> session = m_lobby.GetSession();
    if (!session)
        return;
    // The session stores its own copy of the blob before the message goes out.
    session->SetOwnMemberData(blob);
    session->SendMessage(MakeOwned<MemberDataMessage>(session->GetLocalId(), blob, wantsResult));
}

void LobbyOnlineService::SetMemberData(uint64_t userId, const ByteVector& blob)
{
    const SharedPtr<NetworkSession> session = m_lobby.GetSession();
    if (session)
        session->SetMemberData(userId, blob);
}

void LobbyOnlineService::SendRoomSettings(const ByteVector& header)
{
    const SharedPtr<NetworkSession> session = m_lobby.GetSession();
    if (!session)
        return;
    session->SetRoomSettingsBytes(header);
    session->SendMessage(MakeOwned<RoomSettingsMessage>(header));
}

void LobbyOnlineService::SendMatchMessage(uint32_t kind, const ByteVector& payload)
{
    const SharedPtr<NetworkSession> session = m_lobby.GetSession();
    // Match messages are dropped unless the local player is a member of the lobby.
    if (session && m_lobby.HasLocalMember())
        session->SendMatchMessage(kind, payload);
}

void LobbyOnlineService::SendMatchStart(const ByteVector& startBytes)
{
    if (HostNetworkSession* host = GetHostSession())
        host->StartMatch(startBytes);
}

void LobbyOnlineService::ReopenRoom()
{
    if (HostNetworkSession* host = GetHostSession())
        host->ReopenRoom();
}

void LobbyOnlineService::KickMember(uint64_t memberId)
{
    if (HostNetworkSession* host = GetHostSession())
        host->Kick(memberId);
}

uint64_t LobbyOnlineService::GetLocalMemberId() const
{
    const LobbyMember* local = m_lobby.GetLocalMember();
    // Returns 0 when the local player is not a lobby member.
    return local != nullptr ? local->id : 0;
}

RatingRecordSet LobbyOnlineService::GetLocalRatings()
{
    RatingRecordSet ratings;
    // The damage is printed once per service. The ratings returned are whatever LoadRatingRecords
    // left in the set.
    if (LoadRatingRecords(m_store, ratings) == RatingFileState::Damaged && !m_damageReported)
    {
        // Kept as it is until a rating changes, so that it can still be looked at.
        std::fprintf(stderr, "online: the rating file 00001.bin is damaged; default ratings are used\n");
        m_damageReported = true;
    }
    return ratings;
}

void LobbyOnlineService::SetLocalRating(uint32_t index, const RatingRecord& record)
{
    // Loads the whole set, changes one record and saves the whole set back.
    RatingRecordSet ratings = GetLocalRatings();
    ratings.Set(index, record);
    SaveRatingRecords(m_store, ratings);
}

OwnerPtr<PendingRankedResult> LobbyOnlineService::CreatePendingRankedResult()
{
    // The result is built over the same store the ratings use.
    return OwnerPtr<PendingRankedResult>(new StorePendingRankedResult(m_store));
}

// Forwards to the free function and passes the service itself as the publisher of accepted
// changes.
void LobbyOnlineService::HandleMemberUpdate(RoomSettings& room, bool isHost, uint32_t localSlot,
                                            uint64_t memberId, ByteReader& data, bool& accepted)
{
    ::HandleMemberUpdate(room, *this, isHost, localSlot, memberId, data, accepted);
}
