/*
 * Loads settings.dat at start-up. StartRead hands the shared Reader to a LocalFileStorage. Poll
 * then drives the storage's Update until the Reader calls Finish, and reports once to the listener
 * with either the loaded resolution and vertical sync or a missing file. SetStore has to come
 * before StartRead; otherwise the read finishes at once as missing.
 */
#include "game/progress/GameSettingsFile.h"

#include <cstdio>

#include "game/progress/LocalFileStorage.h"

class GameSettingsFile::Reader final : public SaveReadHandler
{
public:
    explicit Reader(GameSettingsFile& owner) : m_owner(owner) {}

    void OnSaveRead(ByteReader& payload) override
    {
        // The archive is read into a copy seeded with the current settings, so a rejected archive
        // leaves m_settings untouched.
        GameSettings read(m_owner.m_settings);
        const ReadResult result = read.Read(payload);
        if (result != ReadResult::Ok)
        {
            std::fprintf(stderr, "settings.dat holds no settings (%s); the defaults are used.\n",
                         DescribeReadResult(result));
            m_owner.Finish(false);
            return;
        }
        m_owner.m_settings = read;
        m_owner.Finish(true);
    }
    void OnSaveReadFailed(int32_t code) override
    {
        // Only a plain missing file goes unlogged; a damaged file and any other failure code are
        // printed.
        if (code != kSaveReadMissing)
            std::fprintf(stderr, "settings.dat cannot be read (%s); the defaults are used.\n",
                         code == kSaveReadDamaged ? "damaged" : "read error");
        m_owner.Finish(false);
    }

private:
    GameSettingsFile& m_owner;
};

GameSettingsFile::GameSettingsFile(int32_t width, int32_t height)
    : m_settings(width, height), m_reader(new Reader(*this))
{
}

GameSettingsFile::~GameSettingsFile() = default;

void GameSettingsFile::SetStore(Platform::Store* store)
{
    // Replacing the store drops the old storage together with any read it still held.
    m_storage.Reset(store != nullptr ? new LocalFileStorage(*store) : nullptr);
}

void GameSettingsFile::StartRead(const WeakPtr<SettingsReadListener>& listener)
{
    m_listener = listener;
    m_reading = true;
    m_finished = false;
    if (m_storage)
        m_storage->Read(SharedPtr<SaveReadHandler>(m_reader));
    else
        Finish(false);
}

void GameSettingsFile::Finish(bool loaded)
{
    m_finished = true;
    m_loaded = loaded;
}

void GameSettingsFile::Poll()
{
    if (!m_reading)
        return;
    // With a LocalFileStorage, one Update completes the read, so the first Poll after StartRead
    // reports the result.
    if (!m_finished && m_storage)
        m_storage->Update();
    if (!m_finished)
        return;
    m_reading = false;
    const SharedPtr<SettingsReadListener> listener = m_listener.Lock();
    // A listener that has gone away is dropped silently; m_reading is already cleared, so nothing
    // is reported later.
    if (!listener)
        return;
    if (!m_loaded)
    {
        listener->OnSettingsMissing();
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    m_settings.GetResolution(width, height);
    StoredDisplaySettings stored;
    // Values of zero or below become 0 before the unsigned conversion; for example, a width of -1
    // is reported as 0.
    stored.width = width > 0 ? static_cast<uint32_t>(width) : 0;
    stored.height = height > 0 ? static_cast<uint32_t>(height) : 0;
    stored.verticalSync =
        m_settings.GetVerticalSync() > 0 ? static_cast<uint32_t>(m_settings.GetVerticalSync()) : 0;
    listener->OnSettingsLoaded(stored);
}
