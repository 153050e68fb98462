#pragma once

#include "Core/ByteVector.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/network/session/LobbySearchKey.h"
#include "game/online/LobbyResultListener.h"
#include "game/online/requests/LobbyRequest.h"

// CreateRoomRequest: makes a lobby for a new room. Once it exists, a host
// session takes the room's header, publishes the room data and search keys,
// and the player is in the room; when it cannot be made, the relay announces
// error 1 and the lobby goes idle.
class CreateRoomRequest final : public LobbyRequest
{
public:
    // header: the room's header form; lobbyForm: the room as lobby data.
    CreateRoomRequest(LobbyRequestContext& context, const ByteVector& header, const ByteVector& lobbyForm,
                      const Vector<LobbySearchKey>& keys);

    void Start() override;
    void Stop() override;

private:
    void OnCreateFinished(bool succeeded);

    ByteVector m_header;
    ByteVector m_lobbyForm;
    Vector<LobbySearchKey> m_keys;
    SharedPtr<LobbyResultListener> m_listener;
};
