#include "game/app/system/SingleInstance.h"

#include "game/app/system/LobbyInvitation.h"
#include "platform/os/SingleInstanceGuard.h"
#include "platform/os/UserFolders.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace
{

struct Handlers
{
    RaiseRequestHandler raise = nullptr;
    void* raiseUser = nullptr;
    LobbyJoinHandler lobbyJoin = nullptr;
    void* lobbyJoinUser = nullptr;
};

Platform::SingleInstanceGuard* g_guard = nullptr;
Handlers g_handlers;

// A bare nudge raises the window; an invitation raises it and asks for the
// join. Anything else on the socket comes from no copy of this game.
void OnNudge(void*, const std::string& message)
{
    uint64_t lobby = 0;
    const bool invitation = !message.empty() && ReadLobbyInvitation(message.data(), message.size(), lobby);
    if (!message.empty() && !invitation)
    {
        std::fprintf(stderr, "Vantorr: ignoring a malformed message from another copy (%zu bytes)\n",
                     message.size());
        return;
    }
    if (g_handlers.raise != nullptr)
        g_handlers.raise(g_handlers.raiseUser);
    if (invitation)
    {
        std::fprintf(stderr, "Vantorr: another copy handed over the invitation to lobby %" PRIu64 "\n",
                     lobby);
        if (g_handlers.lobbyJoin != nullptr)
            g_handlers.lobbyJoin(g_handlers.lobbyJoinUser, lobby);
    }
}

Platform::SingleInstanceGuard& Guard()
{
    if (g_guard == nullptr)
    {
        g_guard = new Platform::SingleInstanceGuard();
        g_guard->SetNudgeHandler(&OnNudge, nullptr);
    }
    return *g_guard;
}

} // namespace

bool ClaimSingleInstance(uint64_t lobbyToHandOver)
{
    // The lock lives in the data folder: copies that share it (and so the
    // user's id and progress) must not run together, whatever their runtime
    // folders; copies with data folders of their own may.
    std::string folder = Platform::GetUserDataRoot();
    if (folder.empty())
        folder = Platform::GetUserRuntimeFolder();
    switch (Guard().Acquire(folder, kSingleInstanceName))
    {
    case Platform::InstanceResult::First:
        return true;
    case Platform::InstanceResult::AlreadyRunning:
    {
        const std::string message = lobbyToHandOver != 0 ? WriteLobbyInvitation(lobbyToHandOver).CStr() : "";
        if (!Guard().NudgeRunningCopy(message))
            std::fprintf(stderr, "Another copy of the game is running but could not be brought forward.\n");
        else if (lobbyToHandOver != 0)
            std::fprintf(stderr, "Vantorr: already running; handed it the invitation to lobby %" PRIu64 "\n",
                         lobbyToHandOver);
        else
            std::fputs("Vantorr: already running; brought it forward\n", stderr);
        return false;
    }
    case Platform::InstanceResult::Failed:
        break;
    }
    std::fprintf(stderr, "The single-instance lock cannot be made; running without it.\n");
    return true;
}

void SetRaiseRequestHandler(RaiseRequestHandler handler, void* user)
{
    g_handlers.raise = handler;
    g_handlers.raiseUser = user;
}

void SetLobbyJoinHandler(LobbyJoinHandler handler, void* user)
{
    g_handlers.lobbyJoin = handler;
    g_handlers.lobbyJoinUser = user;
}

void PollRaiseRequests()
{
    if (g_guard != nullptr)
        g_guard->PollNudges();
}

void ReleaseSingleInstance()
{
    delete g_guard;
    g_guard = nullptr;
}
