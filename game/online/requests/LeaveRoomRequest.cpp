/*
 * Leaves the room's lobby, goes idle and announces the reason it was given, keeping the session
 * alive until this request is deleted.
 */
#include "game/online/requests/LeaveRoomRequest.h"

#include "game/match/play/RoomEventRelay.h"
#include "game/online/requests/IdleRequest.h"
#include "game/online/requests/OnlineLobby.h"
#include "game/online/session/SessionErrors.h"

LeaveRoomRequest::LeaveRoomRequest(LobbyRequestContext& context, const SharedPtr<NetworkSession>& session,
                                   int32_t reason)
    : LobbyRequest(context), m_session(session), m_reason(reason),
      m_listener(new LobbyNoticeMethod<LeaveRoomRequest>(this, &LeaveRoomRequest::OnLeftLobby))
{
}

void LeaveRoomRequest::Start()
{
    GetLobby().LeftLobby().Connect(m_listener);
    // The lobby answers before Leave returns.
    GetLobby().Leave();
}

void LeaveRoomRequest::Stop()
{
    GetLobby().LeftLobby().Disconnect(m_listener);
}

void LeaveRoomRequest::OnLeftLobby()
{
    // This runs inside Start, while the queue still holds this request as pending. The push
    // therefore makes this request current, stops it at once and starts the idle request, which is
    // the queue's active request by the time the relay announces the reason.
    PushNext(MakeOwned<IdleRequest>(GetContext()));
    switch (m_reason)
    {
    case NetworkSession::kErrorLeft:
        GetRelay().EmitLeftRoom();
        break;
    case NetworkSession::kErrorJoinRefused:
        GetRelay().EmitError(kSessionErrorJoinDisallowed);
        break;
    case NetworkSession::kErrorKicked:
        GetRelay().EmitError(kSessionErrorKicked);
        break;
    case NetworkSession::kErrorNetworkFailure:
        GetRelay().EmitError(kSessionErrorNetworkFailure);
        break;
    case NetworkSession::kErrorRoomClosed:
        GetRelay().EmitError(kSessionErrorRoomClosed);
        break;
    // Any other reason goes idle with no announcement.
    default:
        break;
    }
}
