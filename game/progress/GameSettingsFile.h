#pragma once

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/WeakPtr.h"
#include "game/progress/GameSettings.h"
#include "game/progress/SettingsFileStorage.h"

namespace Platform
{
class Store;
}
class LocalFileStorage;

// The settings file as start-up reads it: "settings.dat" through a
// LocalFileStorage into a GameSettings, which it keeps for the profile. A
// file that is missing, damaged or unreadable, an archive the settings reject,
// or no store at all, all end as a missing file (the defaults); every one but
// a plain missing file is logged.
class GameSettingsFile final : public SettingsFileStorage
{
public:
    // width, height: the resolution of the defaults.
    GameSettingsFile(int32_t width, int32_t height);
    ~GameSettingsFile() override;

    // The store the file is read from; none: there is no file.
    void SetStore(Platform::Store* store);

    void StartRead(const WeakPtr<SettingsReadListener>& listener) override;
    void Poll() override;

    // The settings read (or the defaults until a file was read).
    const GameSettings& GetSettings() const { return m_settings; }

private:
    class Reader;
    friend class Reader;

    void Finish(bool loaded);

    GameSettings m_settings;
    OwnerPtr<LocalFileStorage> m_storage;
    SharedPtr<Reader> m_reader;
    WeakPtr<SettingsReadListener> m_listener;
    bool m_reading = false;
    bool m_finished = false;
    bool m_loaded = false;
};
