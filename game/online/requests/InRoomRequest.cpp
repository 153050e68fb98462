/*
 * Runs the room's network session while this machine is in a room, and turns lobby events into
 * session errors or a host take-over. Lobby signals only set the session's error; Update turns an
 * error into a leave request on its next run. The room data outlives any one session, so a
 * take-over host carries on with it.
 */
#include "game/online/requests/InRoomRequest.h"

#include "game/match/play/RoomEventRelay.h"
#include "game/online/requests/LeaveRoomRequest.h"
#include "game/online/requests/LobbyRequestQueue.h"
#include "game/online/requests/OnlineLobby.h"

InRoomRequest::InRoomRequest(LobbyRequestContext& context, const SharedPtr<HostNetworkSession>& host,
                             const SharedPtr<RoomSessionData>& roomData)
    : InRoomRequest(context, SharedPtr<NetworkSession>(host), roomData)
{
    // The host is upcast for the shared constructor, which registers the session with the lobby;
    // m_host is set afterwards so that GetHostSession returns it.
    m_host = host;
}

InRoomRequest::InRoomRequest(LobbyRequestContext& context, const SharedPtr<NetworkSession>& client,
                             const SharedPtr<RoomSessionData>& roomData)
    : LobbyRequest(context), m_session(client), m_roomData(roomData),
      m_ownerListener(new LobbyMemberMethod<InRoomRequest>(this, &InRoomRequest::OnOwnerReplaced)),
      m_connectionListener(new LobbyNoticeMethod<InRoomRequest>(this, &InRoomRequest::OnConnectionLost))
{
    // The lobby holds the session only weakly; this request and the requests it hands over to keep
    // it alive.
    GetLobby().SetSession(WeakPtr<NetworkSession>(m_session));
}

void InRoomRequest::Start()
{
    GetLobby().OwnerReplaced().Connect(m_ownerListener);
    GetLobby().ConnectionLost().Connect(m_connectionListener);
    m_session->ConnectLobbyCallbacks();
}

void InRoomRequest::Update()
{
    // Pushing the leave request stops this one, and the shared session moves on with the leave
    // request together with its error as the reason.
    if (m_session->HasError())
        GetQueue().Push(MakeOwned<LeaveRoomRequest>(GetContext(), m_session, m_session->GetError()));
    else
        m_session->Update();
}

void InRoomRequest::Stop()
{
    // Stop undoes Start in reverse order.
    m_session->DisconnectLobbyCallbacks();
    GetLobby().ConnectionLost().Disconnect(m_connectionListener);
    GetLobby().OwnerReplaced().Disconnect(m_ownerListener);
}

void InRoomRequest::OnConnectionLost()
{
    // The error is only noted here; the next Update leaves the room with network failure as the
    // reason.
    m_session->SetError(NetworkSession::kErrorNetworkFailure);
}

void InRoomRequest::OnOwnerReplaced(const LobbyMember& owner)
{
    // Before the match the room was its owner's: it closes with it.
    if (!m_session->IsRoomClosed())
    {
        m_session->SetError(NetworkSession::kErrorRoomClosed);
        return;
    }
    // A machine that already hosts keeps its session; only a joined client becomes the host.
    if (owner.isLocal && !m_host)
        TakeOverAsHost();
    GetRelay().EmitOwnerChanged(owner.id);
}

void InRoomRequest::TakeOverAsHost()
{
    // The new host numbers on from this member's own count: its earlier
    // messages keep their numbers on every peer.
    const uint32_t sequence = m_session->GetOutgoingSequence();
    // The old session's lobby callbacks are removed before the new session connects, so only one
    // session hears the lobby; reassigning m_session drops this request's hold on the old session.
    m_session->DisconnectLobbyCallbacks();
    m_host = SharedPtr<HostNetworkSession>(new HostNetworkSession(
        HostNetworkSession::Mode::TakeOver, GetLobby(), GetRelay(), m_roomData, sequence));
    m_session = m_host;
    m_session->ConnectLobbyCallbacks();
    GetLobby().SetSession(WeakPtr<NetworkSession>(m_session));
}
