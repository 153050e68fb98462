#pragma once

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "game/online/requests/LobbyRequest.h"

// LobbyRequestQueue: holds the current lobby request and hands over to the
// next. A pushed request starts at once and becomes current at the next
// Update, so a request may push its successor from its own Start, Update or
// signal handler: the pusher is stopped but stays alive until the next frame.
class LobbyRequestQueue
{
public:
    LobbyRequestQueue() = default;
    // Deletes every request without stopping it.
    ~LobbyRequestQueue() = default;
    LobbyRequestQueue(const LobbyRequestQueue&) = delete;
    LobbyRequestQueue& operator=(const LobbyRequestQueue&) = delete;

    // Stops the current request and starts the new one.
    void Push(OwnerPtr<LobbyRequest> request);
    // Deletes retired requests, promotes the pushed one and updates the current.
    void Update();

    // The request that acts now: the pushed one until it is promoted, else
    // the current one; null before the first push.
    LobbyRequest* GetActive() const;

private:
    OwnerPtr<LobbyRequest> m_current;
    OwnerPtr<LobbyRequest> m_next;
    Vector<OwnerPtr<LobbyRequest>> m_retired;
};
