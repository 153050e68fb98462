#pragma once

#include "Core/OwnerPtr.h"
#include "game/online/SteamLobby.h"
#include "platform/store/LobbyService.h"
#include "platform/store/PeerIdentity.h"
#include "platform/store/PeerTransport.h"

#include <memory>

namespace Platform
{
class Store;
}

// OnlinePlatform: what online play runs on for one user: the lobby service
// this machine is configured for (a shared folder, or a server), this
// process's peer identity and transport, and the game room's lobby over them.
// The lobby service's answers arrive when Pump runs, once per frame.
class OnlinePlatform
{
public:
    // Null (the reason on standard error) when the transport cannot listen or
    // the lobby service cannot be made.
    static OwnerPtr<OnlinePlatform> Create(Platform::Store& store);
    ~OnlinePlatform();
    OnlinePlatform(const OnlinePlatform&) = delete;
    OnlinePlatform& operator=(const OnlinePlatform&) = delete;

    void Pump() { m_lobbyService->RunCallbacks(); }
    SteamLobby& GetLobby() { return *m_lobby; }
    Platform::PeerNetwork& GetPeers() { return *m_transport; }

private:
    OnlinePlatform() = default;

    Platform::PeerIdentity m_identity;
    std::unique_ptr<Platform::PeerTransport> m_transport;
    std::unique_ptr<Platform::LobbyService> m_lobbyService;
    OwnerPtr<SteamLobby> m_lobby;
};
