/*
 * Enters an existing room's lobby by id and, once in, starts a client session that asks the host
 * to let the player in with the join data; a failed entry announces an error and goes idle.
 */
#include "game/online/requests/JoinRoomRequest.h"

#include "game/match/play/RoomEventRelay.h"
#include "game/network/session/ClientNetworkSession.h"
#include "game/online/requests/IdleRequest.h"
#include "game/online/requests/InRoomRequest.h"
#include "game/online/requests/OnlineLobby.h"
#include "game/online/session/SessionErrors.h"

JoinRoomRequest::JoinRoomRequest(LobbyRequestContext& context, uint64_t lobbyId, const ByteVector& joinData)
    : LobbyRequest(context), m_lobbyId(lobbyId), m_joinData(joinData),
      m_listener(new LobbyResultMethod<JoinRoomRequest>(this, &JoinRoomRequest::OnJoinFinished))
{
}

void JoinRoomRequest::Start()
{
    // The handler is connected before Join, so an answer emitted during Join is not missed.
    GetLobby().JoinFinished().Connect(m_listener);
    GetLobby().Join(m_lobbyId);
}

void JoinRoomRequest::Stop()
{
    GetLobby().JoinFinished().Disconnect(m_listener);
}

void JoinRoomRequest::OnJoinFinished(bool succeeded)
{
    if (!succeeded)
    {
        GetRelay().EmitError(kSessionErrorJoinFailed);
        PushNext(MakeOwned<IdleRequest>(GetContext()));
        return;
    }
    // The client session and the in-room request share fresh room data, which the in-room request
    // needs if this machine later takes over as host.
    SharedPtr<RoomSessionData> roomData(new RoomSessionData(GetContext().peers));
    SharedPtr<NetworkSession> session(new ClientNetworkSession(GetLobby(), GetRelay(), roomData, m_joinData));
    PushNext(MakeOwned<InRoomRequest>(GetContext(), session, roomData));
}
