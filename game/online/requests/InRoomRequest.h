#pragma once

#include "Core/SharedPtr.h"
#include "game/network/session/HostNetworkSession.h"
#include "game/network/session/LobbyMemberListener.h"
#include "game/network/session/NetworkSession.h"
#include "game/network/session/RoomSessionData.h"
#include "game/online/LobbyNoticeListener.h"
#include "game/online/requests/LobbyRequest.h"

// InRoomRequest: the player is in a room. It runs the room's session every
// frame and leaves the room (with the session's error as the reason) once the
// session reports one. When the lobby's owner leaves before the match the
// room is closed; during a match a new owner takes over, this machine as host
// when it is the one named.
class InRoomRequest final : public LobbyRequest
{
public:
    // A room this machine hosts.
    InRoomRequest(LobbyRequestContext& context, const SharedPtr<HostNetworkSession>& host,
                  const SharedPtr<RoomSessionData>& roomData);
    // A room this machine joined.
    InRoomRequest(LobbyRequestContext& context, const SharedPtr<NetworkSession>& client,
                  const SharedPtr<RoomSessionData>& roomData);

    void Start() override;
    void Update() override;
    void Stop() override;
    HostNetworkSession* GetHostSession() const override { return m_host.Get(); }

private:
    void OnOwnerReplaced(const LobbyMember& owner);
    void OnConnectionLost();
    void TakeOverAsHost();

    SharedPtr<NetworkSession> m_session;
    SharedPtr<HostNetworkSession> m_host;
    SharedPtr<RoomSessionData> m_roomData;
    SharedPtr<LobbyMemberListener> m_ownerListener;
    SharedPtr<LobbyNoticeListener> m_connectionListener;
};
