/*
 * Asks the lobby for a new room and, once it answers, sets this machine up as the room's host, or
 * reports the failure and goes idle.
 */
#include "game/online/requests/CreateRoomRequest.h"

#include "game/match/play/RoomEventRelay.h"
#include "game/network/session/HostNetworkSession.h"
#include "game/online/requests/IdleRequest.h"
#include "game/online/requests/InRoomRequest.h"
#include "game/online/requests/OnlineLobby.h"
#include "game/online/session/SessionErrors.h"

CreateRoomRequest::CreateRoomRequest(LobbyRequestContext& context, const ByteVector& header,
                                     const ByteVector& lobbyForm, const Vector<LobbySearchKey>& keys)
    : LobbyRequest(context), m_header(header), m_lobbyForm(lobbyForm), m_keys(keys),
      m_listener(new LobbyResultMethod<CreateRoomRequest>(this, &CreateRoomRequest::OnCreateFinished))
{
}

void CreateRoomRequest::Start()
{
    // Connecting before Create means an answer emitted during Create still reaches the handler.
    GetLobby().CreateFinished().Connect(m_listener);
    GetLobby().Create(m_keys);
}

void CreateRoomRequest::Stop()
{
    GetLobby().CreateFinished().Disconnect(m_listener);
}

void CreateRoomRequest::OnCreateFinished(bool succeeded)
{
    if (!succeeded)
    {
        GetRelay().EmitError(kSessionErrorCreateFailed);
        PushNext(MakeOwned<IdleRequest>(GetContext()));
        return;
    }
    // The in-room request keeps this room data alongside the host session, so both work on the
    // same object.
    SharedPtr<RoomSessionData> roomData(new RoomSessionData(GetContext().peers));
    // A new room's host numbers its outgoing messages from 0.
    SharedPtr<HostNetworkSession> session(
        new HostNetworkSession(HostNetworkSession::Mode::NewRoom, GetLobby(), GetRelay(), roomData, 0));
    // The header, the room data and the keys are set on the session before the in-room request
    // connects its lobby callbacks.
    session->SetRoomSettingsBytes(m_header);
    session->PublishRoomData(m_lobbyForm);
    session->PublishSearchKeys(m_keys);
    PushNext(MakeOwned<InRoomRequest>(GetContext(), session, roomData));
}
