#include "platform/store/LobbyServiceFactory.h"

#include "platform/store/FolderLobbyBackend.h"

#include <cstdio>

namespace Platform
{

std::unique_ptr<LobbyService> CreateLobbyService(const LobbyServiceOptions& options)
{
    const std::string folder = FolderLobbyBackend::DefaultFolder();
    std::fprintf(stderr, "Lobbies are kept in the folder %s\n", folder.c_str());
    return std::make_unique<ThreadedLobbyService>(std::make_unique<FolderLobbyBackend>(folder), options);
}

} // namespace Platform
