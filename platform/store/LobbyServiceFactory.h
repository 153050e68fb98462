#pragma once

#include "platform/store/LobbyService.h"
#include "platform/store/ThreadedLobbyService.h"

#include <memory>

namespace Platform
{

// The lobby service this machine is configured for: the shared folder of
// FolderLobbyBackend::DefaultFolder unless VANTORR_LOBBY_SERVER names a server
// ("host:port", with the password VANTORR_LOBBY_PASSWORD when it asks for one).
std::unique_ptr<LobbyService> CreateLobbyService(const LobbyServiceOptions& options);

} // namespace Platform
