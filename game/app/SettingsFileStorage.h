#pragma once

#include <cstdint>
#include <functional>

// The display values of the player's settings file.
struct StoredDisplaySettings
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t verticalSync = 0;
};

// The settings file "settings.dat" as start-up reads it: an asynchronous read
// that ends in exactly one of the two completions, moved on by Poll. The
// progress subsystem implements it over its local file storage and settings
// record.
class SettingsFileStorage
{
public:
    using MissingCompletion = std::function<void()>;
    using LoadedCompletion = std::function<void(const StoredDisplaySettings& settings)>;

    virtual ~SettingsFileStorage() = default;
    virtual void StartRead(MissingCompletion onMissing, LoadedCompletion onLoaded) = 0;
    virtual void Poll() = 0;
};

// Stands in until settings are saved: there is never a settings file.
class NullSettingsFileStorage final : public SettingsFileStorage
{
public:
    void StartRead(MissingCompletion onMissing, LoadedCompletion) override
    {
        m_onMissing = std::move(onMissing);
    }
    void Poll() override
    {
        if (m_onMissing)
        {
            MissingCompletion done = std::move(m_onMissing);
            m_onMissing = nullptr;
            done();
        }
    }

private:
    MissingCompletion m_onMissing;
};
