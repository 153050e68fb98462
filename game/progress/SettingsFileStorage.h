#pragma once

#include "Core/SharedPtr.h"
#include "Core/WeakPtr.h"

#include <cstdint>

// The display values of the player's settings file.
struct StoredDisplaySettings
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t verticalSync = 0;
};

// Told how a read of the settings file ended: exactly one of the two.
class SettingsReadListener
{
public:
    virtual ~SettingsReadListener() = default;
    virtual void OnSettingsMissing() = 0;
    virtual void OnSettingsLoaded(const StoredDisplaySettings& settings) = 0;
};

// The settings file "settings.dat" as start-up reads it: an asynchronous read
// that ends in one call to the listener, moved on by Poll. The storage holds
// the listener weakly: a reader that stopped waiting and went is not told.
// GameSettingsFile implements it over the local file storage and the
// settings record.
class SettingsFileStorage
{
public:
    virtual ~SettingsFileStorage() = default;
    virtual void StartRead(const WeakPtr<SettingsReadListener>& listener) = 0;
    virtual void Poll() = 0;
};
