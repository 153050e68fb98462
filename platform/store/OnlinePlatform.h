#pragma once

#include "platform/store/LobbyService.h"
#include "platform/store/PeerIdentity.h"
#include "platform/store/PeerTransport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform
{

// What online play needs of the platform, made once per process: the user's
// peer identity (kept in the user folder), the peer transport on its UDP
// socket, and the lobby service whose member entry tells the others the
// user's name, that socket's endpoint and the identity's public key.
class OnlinePlatform
{
public:
    OnlinePlatform() = default;
    ~OnlinePlatform();
    OnlinePlatform(const OnlinePlatform&) = delete;
    OnlinePlatform& operator=(const OnlinePlatform&) = delete;

    // False with a reason (for the log) when any part cannot start; online
    // play is then unavailable and nothing of it runs.
    bool Start(const std::string& userFolder, uint64_t userId, const std::string& personaName,
               std::string& error);

    // Delivers the lobby service's answers and events; once per frame.
    void RunCallbacks();

    LobbyService& GetLobbyService() { return *m_lobbies; }
    PeerTransport& GetPeerTransport() { return *m_transport; }

private:
    PeerIdentity m_identity;
    std::unique_ptr<PeerTransport> m_transport;
    std::unique_ptr<LobbyService> m_lobbies;
};

} // namespace Platform
