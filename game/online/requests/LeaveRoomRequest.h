#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "game/network/session/NetworkSession.h"
#include "game/online/LobbyNoticeListener.h"
#include "game/online/requests/LobbyRequest.h"

// LeaveRoomRequest: leaves the room's lobby, goes idle and announces why: the
// player's choice as LeftRoom, anything else as the session error of the
// reason (refused 3, kicked 4, network failure 10, room closed 6). The
// session, and with it the room's connections, goes with this request.
class LeaveRoomRequest final : public LobbyRequest
{
public:
    LeaveRoomRequest(LobbyRequestContext& context, const SharedPtr<NetworkSession>& session, int32_t reason);

    void Start() override;
    void Stop() override;

private:
    void OnLeftLobby();

    SharedPtr<NetworkSession> m_session;
    int32_t m_reason;
    SharedPtr<LobbyNoticeListener> m_listener;
};
