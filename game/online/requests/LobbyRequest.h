#pragma once

#include "Core/OwnerPtr.h"

class HostNetworkSession;
class LobbyRequestQueue;
class OnlineLobby;
class RoomEventRelay;

namespace Platform
{
class PeerNetwork;
}

// What every lobby request reaches: the lobby, the room-event relay it
// announces on, the queue it hands over to, and the peer network the room's
// sessions talk over.
struct LobbyRequestContext
{
    OnlineLobby& lobby;
    RoomEventRelay& relay;
    LobbyRequestQueue& queue;
    Platform::PeerNetwork& peers;
};

// LobbyRequest: one step of what the player does with lobbies (search,
// create, join, stay, leave): it starts a lobby operation, waits for its
// answer and hands over to its successor. Exactly one is current; the queue
// starts, updates once per frame and stops it. A request hears lobby signals
// only between Start and Stop.
class LobbyRequest
{
public:
    explicit LobbyRequest(LobbyRequestContext& context) : m_context(context) {}
    virtual ~LobbyRequest() = default;
    LobbyRequest(const LobbyRequest&) = delete;
    LobbyRequest& operator=(const LobbyRequest&) = delete;

    virtual void Start() {}
    virtual void Update() {}
    virtual void Stop() {}
    // The room's host session while this request keeps one, else null.
    virtual HostNetworkSession* GetHostSession() const { return nullptr; }

protected:
    OnlineLobby& GetLobby() const { return m_context.lobby; }
    RoomEventRelay& GetRelay() const { return m_context.relay; }
    LobbyRequestQueue& GetQueue() const { return m_context.queue; }
    LobbyRequestContext& GetContext() const { return m_context; }
    // Hands over to the next request.
    void PushNext(OwnerPtr<LobbyRequest> next);

private:
    LobbyRequestContext& m_context;
};
