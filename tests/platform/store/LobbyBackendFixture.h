/*
 * Chooses, for one parameterised test, where lobbies are stored and builds back ends on that
 * place. Start records the kind and needs the temporary folder to exist; for Redis it also starts
 * a server process inside that folder, which fills the skip reason if it fails. Make must follow a
 * successful Start: each call returns a new back end, either on the started server's address and
 * password or on the temporary folder's lobbies subfolder.
 */
#pragma once

#include "fakes/RedisServerProcess.h"
#include "fakes/ScopedTempFolder.h"
#include "platform/store/FolderLobbyBackend.h"
#include "platform/store/LobbyBackend.h"
#include "platform/store/RedisLobbyBackend.h"

#include <memory>
#include <string>

enum class BackendKind
{
    Folder,
    Redis,
};

// Labels each instantiated test; a value outside the enum falls through to Unknown.
inline const char* BackendName(BackendKind kind)
{
    switch (kind)
    {
    case BackendKind::Folder:
        return "Folder";
    case BackendKind::Redis:
        return "Redis";
    }
    return "Unknown";
}

// Where one test's lobbies live: a fresh temporary folder, or a fresh
// redis-server. Make gives a new back end (one per machine) on it.
class LobbyBackendFixture
{
public:
    bool Start(BackendKind kind)
    {
        m_kind = kind;
        if (m_folder.Path().empty())
        {
            m_skipReason = "no temporary folder";
            return false;
        }
        // The folder case needs nothing started, so only Redis can fail past this point.
        return kind == BackendKind::Folder || m_redis.Start(m_folder.Path(), m_skipReason);
    }
    const std::string& GetSkipReason() const { return m_skipReason; }

    std::unique_ptr<Platform::LobbyBackend> Make()
    {
        if (m_kind == BackendKind::Redis)
            return std::make_unique<Platform::RedisLobbyBackend>(m_redis.Address(),
                                                                 RedisServerProcess::kPassword);
        return std::make_unique<Platform::FolderLobbyBackend>(m_folder.Path() + "/lobbies");
    }

private:
    BackendKind m_kind = BackendKind::Folder;
    ScopedTempFolder m_folder;
    RedisServerProcess m_redis;
    std::string m_skipReason;
};
