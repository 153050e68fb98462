/*
 * Reads the display settings file at start-up under a bounded wait that polls the storage and the
 * file system until a completion arrives, then picks the start resolution from the command line,
 * the file or the desktop.
 */
#include "game/app/StartupSettings.h"

#include "FileSystem/FileSystem.h"
#include "game/app/BoundedWait.h"
#include "game/app/SettingsFileStorage.h"

#include <memory>
#include <utility>

namespace
{

// The wait's poll and done callbacks get at the storage and the completion flag through this
// struct, passed as the user pointer.
struct SettingsRead
{
    SettingsFileStorage* storage;
    bool done = false;
};

void PollSettings(void* user)
{
    SettingsRead& read = *static_cast<SettingsRead*>(user);
    read.storage->Poll();
    if (FileSystem::IsInitialised())
        FileSystem::Update();
}

bool SettingsDone(void* user)
{
    return static_cast<SettingsRead*>(user)->done;
}

} // namespace

StartupSettings LoadStartupSettings(SettingsFileStorage& storage, DisplaySize desktop)
{
    StartupSettings result;
    // The desktop size is the default whenever no file is read or the wait gives up.
    result.size = desktop;

    // The completions may outlive a wait that gave up; they write only
    // through this shared state.
    auto state = std::make_shared<std::pair<SettingsRead, StartupSettings>>();
    state->first.storage = &storage;
    state->second = result;
    // The first completion is the missing-file case: it only marks the read done, so the desktop
    // size stays in the shared result.
    storage.StartRead([state]() { state->first.done = true; },
                      [state](const StoredDisplaySettings& stored)
                      {
                          state->second.size = DisplaySize{stored.width, stored.height};
                          state->second.verticalSync = stored.verticalSync;
                          state->second.fromFile = true;
                          state->first.done = true;
                      });
    // On a timeout the local defaults are returned rather than the shared copy, so a late
    // completion cannot change what the caller got.
    if (!WaitWithBound("the settings file", kStartupWaitSeconds, &PollSettings, &SettingsDone, &state->first))
        return result;
    return state->second;
}

DisplaySize ResolveStartSize(const StartupSettings& settings, bool sizeFromCommandLine,
                             DisplaySize commandLineSize, bool windowed,
                             const std::vector<DisplaySize>& modes, DisplaySize desktop)
{
    if (sizeFromCommandLine)
        return commandLineSize;
    // Without a file the desktop size is used as is; only a size read from the file is fitted to
    // the available modes.
    if (!settings.fromFile)
        return settings.size;
    return ChooseStartResolution(settings.size, windowed, modes.data(), modes.size(), desktop);
}
