#pragma once

#include <cstdint>

#include "Core/ByteVector.h"
#include "Core/SharedPtr.h"
#include "game/online/LobbyResultListener.h"
#include "game/online/requests/LobbyRequest.h"

// JoinRoomRequest: enters a room's lobby; once in, a client session asks the
// host to let the player in with the join data; when the lobby cannot be
// entered, the relay announces error 2 and the lobby goes idle.
class JoinRoomRequest final : public LobbyRequest
{
public:
    JoinRoomRequest(LobbyRequestContext& context, uint64_t lobbyId, const ByteVector& joinData);

    void Start() override;
    void Stop() override;

private:
    void OnJoinFinished(bool succeeded);

    uint64_t m_lobbyId;
    ByteVector m_joinData;
    SharedPtr<LobbyResultListener> m_listener;
};
