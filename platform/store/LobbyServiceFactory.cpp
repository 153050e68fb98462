/*
 * Chooses where lobbies are kept when the service is built: the server named by
 * VANTORR_LOBBY_SERVER, else the default folder. Either backend is wrapped in a
 * ThreadedLobbyService with the same options.
 */
#include "platform/store/LobbyServiceFactory.h"

#include "platform/store/FolderLobbyBackend.h"
#include "platform/store/PeerAddress.h"
#include "platform/store/RedisLobbyBackend.h"

#include <cstdio>
#include <cstdlib>

namespace Platform
{

std::unique_ptr<LobbyService> CreateLobbyService(const LobbyServiceOptions& options)
{
    const char* const server = std::getenv("VANTORR_LOBBY_SERVER");
    // A set but empty variable counts as unset, so the folder is used.
    if (server != nullptr && server[0] != '\0')
    {
        const char* const password = std::getenv("VANTORR_LOBBY_PASSWORD");
        // Both branches log to stderr where lobbies are kept and this machine's peer endpoint.
        std::fprintf(stderr, "Lobbies are kept on the server %s; peers reach this copy at %s\n", server,
                     FormatPeerEndpoint(options.localMember.endpoint).c_str());
        return std::make_unique<ThreadedLobbyService>(
            std::make_unique<RedisLobbyBackend>(server, password != nullptr ? password : ""), options);
    }
    const std::string folder = FolderLobbyBackend::DefaultFolder();
    std::fprintf(stderr, "Lobbies are kept in the folder %s; peers reach this copy at %s\n", folder.c_str(),
                 FormatPeerEndpoint(options.localMember.endpoint).c_str());
    return std::make_unique<ThreadedLobbyService>(std::make_unique<FolderLobbyBackend>(folder), options);
}

} // namespace Platform
