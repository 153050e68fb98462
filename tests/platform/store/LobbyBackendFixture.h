#pragma once

#include "fakes/ScopedTempFolder.h"
#include "platform/store/FolderLobbyBackend.h"
#include "platform/store/LobbyBackend.h"

#include <memory>
#include <string>

enum class BackendKind
{
    Folder,
};

inline const char* BackendName(BackendKind kind)
{
    switch (kind)
    {
    case BackendKind::Folder:
        return "Folder";
    }
    return "Unknown";
}

// Where one test's lobbies live: a fresh temporary folder. Make gives a new
// back end (one per machine) on it.
class LobbyBackendFixture
{
public:
    bool Start(BackendKind kind)
    {
        m_kind = kind;
        return !m_folder.Path().empty();
    }
    const std::string& GetSkipReason() const { return m_skipReason; }

    std::unique_ptr<Platform::LobbyBackend> Make()
    {
        return std::make_unique<Platform::FolderLobbyBackend>(m_folder.Path() + "/lobbies");
    }

private:
    BackendKind m_kind = BackendKind::Folder;
    ScopedTempFolder m_folder;
    std::string m_skipReason;
};
