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
// The progress subsystem implements it over its local file storage and
// settings record.
class SettingsFileStorage
{
public:
    virtual ~SettingsFileStorage() = default;
    virtual void StartRead(const WeakPtr<SettingsReadListener>& listener) = 0;
    virtual void Poll() = 0;
};

// Stands in until settings are saved: there is never a settings file.
class NullSettingsFileStorage final : public SettingsFileStorage
{
public:
    void StartRead(const WeakPtr<SettingsReadListener>& listener) override
    {
        m_listener = listener;
        m_reading = true;
    }
    void Poll() override
    {
        if (!m_reading)
            return;
        m_reading = false;
        if (const SharedPtr<SettingsReadListener> listener = m_listener.Lock())
            listener->OnSettingsMissing();
    }

private:
    WeakPtr<SettingsReadListener> m_listener;
    bool m_reading = false;
};
