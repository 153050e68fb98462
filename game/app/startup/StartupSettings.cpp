/*
 * Reads the display settings at start-up. It starts an asynchronous read on the storage, then runs
 * a bounded wait until the listener marks the read done. The listener starts from the defaults and
 * overwrites the size and vertical sync only when the file is loaded. ResolveStartSize then ranks
 * the sources: the command line, then the defaults, then the file's size checked against the
 * display.
 */
#include "game/app/startup/StartupSettings.h"

#include "FileSystem/FileSystem.h"
#include "game/app/startup/BoundedWait.h"
#include "game/progress/SettingsFileStorage.h"

namespace
{

// What the read gives; the storage holds it weakly, so an answer after the
// wait gave up reaches no one.
class SettingsRead final : public SettingsReadListener
{
public:
    // The defaults are copied in, so a missing file gives back exactly the caller's values.
    SettingsRead(SettingsFileStorage& storage, const StartupSettings& defaults)
        : storage(storage), settings(defaults)
    {
    }

    void OnSettingsMissing() override { done = true; }
    void OnSettingsLoaded(const StoredDisplaySettings& stored) override
    {
        settings.size = DisplaySize{stored.width, stored.height};
        settings.verticalSync = stored.verticalSync;
        settings.fromFile = true;
        done = true;
    }

    SettingsFileStorage& storage;
    StartupSettings settings;
    bool done = false;
};

void PollSettings(void* user)
{
    SettingsRead& read = *static_cast<SettingsRead*>(user);
    // The storage is polled on every step. The file-system update runs only once the file system
    // is initialised, because this can run before it is.
    read.storage.Poll();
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
    // The desktop size replaces the struct's own default, so both a missing file and a timeout
    // start at the desktop size.
    result.size = desktop;

    // The shared owner lives only for this call. Once the call returns, the storage's weak pointer
    // expires and a late answer reaches nothing.
    const SharedPtr<SettingsRead> read(new SettingsRead(storage, result));
    storage.StartRead(WeakPtr<SettingsReadListener>(read));
    if (!WaitWithBound("the settings file", kStartupWaitSeconds, &PollSettings, &SettingsDone, read.Get()))
        return result;
    return read->settings;
}

DisplaySize ResolveStartSize(const StartupSettings& settings, bool sizeFromCommandLine,
                             DisplaySize commandLineSize, bool windowed, const Vector<DisplaySize>& modes,
                             DisplaySize desktop)
{
    if (sizeFromCommandLine)
        return commandLineSize;
    // A size not taken from the file is the desktop's, so it needs no check against the modes.
    if (!settings.fromFile)
        return settings.size;
    return ChooseStartResolution(settings.size, windowed, modes.Data(), modes.Size(), desktop);
}
