#include "game/app/system/SingleInstance.h"

#include "platform/os/SingleInstanceGuard.h"
#include "platform/os/UserFolders.h"

#include <cstdio>
#include <string>

namespace
{

Platform::SingleInstanceGuard* g_guard = nullptr;

} // namespace

bool ClaimSingleInstance()
{
    if (g_guard == nullptr)
        g_guard = new Platform::SingleInstanceGuard();
    // The lock lives in the data folder: copies that share it (and so the
    // user's id and progress) must not run together, whatever their runtime
    // folders; copies with data folders of their own may.
    std::string folder = Platform::GetUserDataRoot();
    if (folder.empty())
        folder = Platform::GetUserRuntimeFolder();
    switch (g_guard->Acquire(folder, kSingleInstanceName))
    {
    case Platform::InstanceResult::First:
        return true;
    case Platform::InstanceResult::AlreadyRunning:
        if (g_guard->NudgeRunningCopy())
            std::fputs("Vantorr: already running; brought it forward\n", stderr);
        else
            std::fprintf(stderr, "Another copy of the game is running but could not be brought forward.\n");
        return false;
    case Platform::InstanceResult::Failed:
        break;
    }
    std::fprintf(stderr, "The single-instance lock cannot be made; running without it.\n");
    return true;
}

void SetRaiseRequestHandler(RaiseRequestHandler handler, void* user)
{
    if (g_guard == nullptr)
        g_guard = new Platform::SingleInstanceGuard();
    g_guard->SetNudgeHandler(handler, user);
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
