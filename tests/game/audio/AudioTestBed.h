/*
 * Sets up the shared audio state for match-level tests and tears it down in reverse. The
 * constructor seeds random numbers, makes the configuration current, creates the facade over a
 * recording layer, loads and polls the three banks, and clears the layer log. Add1D, Add3D and
 * AddMusic each resolve a record and add it to the configuration, while the bed keeps ownership of
 * the record and its waves. The destructor destroys the facade, drops the current configuration,
 * empties the name maps and channel limits, and unpauses timers a test left paused.
 */
#pragma once

#include <memory>
#include <vector>

#include "Core/PausableTimer.h"
#include "fakes/FakeClock.h"
#include "fakes/RecordingSoundSystem.h"
#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioFacade.h"
#include "game/audio/AudioProperties.h"
#include "game/audio/SoundChannelLimits.h"
#include "game/audio/SoundManager.h"
#include "platform/os/CrtRandom.h"

// The audio subsystem over a recording sound layer, with a configuration built
// record by record, the banks open and the clock standing still. Records are
// resolved as they are added; call Index() after adding them.
class AudioTestBed
{
public:
    AudioTestBed()
    {
        // A fixed seed makes random choices repeat from run to run.
        Platform::SeedRand(1);
        m_properties = std::make_unique<AudioProperties>(NextId());
        m_properties->SetBankFileNames("sound_1d.bank", "sound_3d.bank", "music.bank");
        AudioProperties::SetCurrent(m_properties.get());
        layer = new RecordingSoundSystem();
        // These layer settings are made before ownership passes to the facade; after that, only
        // the borrowed pointer remains.
        layer->openAtOnce = true;
        layer->subSoundCount = 64;
        AudioCreateWithLayer(OwnerPtr<Platform::SoundSystem>(layer));
        AudioLoad1DBank(AudioProperties::GetWave1DBankFileName());
        AudioLoad3DBank(AudioProperties::GetWave3DBankFileName());
        AudioLoadMusicBank(AudioProperties::GetMusicBankFileName());
        AudioPollLoads();
        // Clearing the log means tests see only their own calls, not the start-up ones.
        layer->log.clear();
    }
    ~AudioTestBed()
    {
        AudioDestroy();
        AudioProperties::SetCurrent(nullptr);
        ClearSoundRecordMaps();
        ClearSoundChannelLimits();
        // Timers paused by a test are unpaused, so later tests start with them running.
        if (AreAllTimersPaused())
            PauseAllTimers(false);
    }
    AudioTestBed(const AudioTestBed&) = delete;
    AudioTestBed& operator=(const AudioTestBed&) = delete;

    // A 2D record whose waves are the given 2D-bank indices.
    Sound1DRecord* Add1D(const char* name, std::vector<int32_t> waves = {0}, int32_t limit = 0,
                         float volume = 1.0f)
    {
        // Each wave is made and resolved before the sound's own AfterLoad runs. A limit of 0 is
        // the default, and it records no channel limit.
        auto record = std::make_unique<Sound1DRecord>(NextId());
        record->SetName(name);
        record->SetVolume(volume);
        record->SetMaxChannelsGlobally(limit);
        for (int32_t index : waves)
            record->AddWave(AddWave(index));
        record->AfterLoad();
        m_properties->AddSound1D(record.get());
        m_sound1d.push_back(std::move(record));
        // Records are held by unique_ptr, so the returned pointer stays valid as the vector grows.
        return m_sound1d.back().get();
    }

    Sound3DRecord* Add3D(const char* name, std::vector<int32_t> waves = {0}, int32_t limit = 0)
    {
        auto record = std::make_unique<Sound3DRecord>(NextId());
        record->SetName(name);
        // Every 3D record gets range 100 and threshold 0.25.
        record->SetRangeAndThreshold(100.0f, 0.25f);
        record->SetMaxChannelsGlobally(limit);
        for (int32_t index : waves)
            record->AddWave(AddWave(index));
        record->AfterLoad();
        m_properties->AddSound3D(record.get());
        m_sound3d.push_back(std::move(record));
        return m_sound3d.back().get();
    }

    MusicRecord* AddMusic(const char* name, int32_t bankIndex)
    {
        auto record = std::make_unique<MusicRecord>(NextId());
        record->SetName(name);
        record->SetBankIndex(bankIndex);
        record->AfterLoad();
        m_properties->AddMusic(record.get());
        m_music.push_back(std::move(record));
        return m_music.back().get();
    }

    // The maps are built from whatever has been added so far, so Index must come after the last
    // Add1D or Add3D.
    void Index() { BuildSoundRecordMaps(); }

    // One frame of audio.
    void Update(double seconds = 0.0)
    {
        // The clock moves before the audio update, so fades within that frame see the time that
        // has passed.
        clock.Advance(seconds);
        AudioUpdate(static_cast<float>(seconds));
    }

    // The live channels of a bank file, in the order played.
    std::vector<Platform::ChannelHandle> LiveOf(const std::string& path) const
    {
        std::vector<Platform::ChannelHandle> live;
        for (Platform::ChannelHandle channel : layer->Live())
            if (layer->PathOf(channel) == path)
                live.push_back(channel);
        return live;
    }

    FakeClock clock;
    RecordingSoundSystem* layer = nullptr; // owned by the audio system

private:
    static uint64_t NextId()
    {
        // This is a counter separate from any test file's ids. Being function-static, it keeps
        // rising across bed instances.
        static uint64_t s_id = 0xa0d10000;
        return ++s_id;
    }

    WaveRecord* AddWave(int32_t index)
    {
        auto wave = std::make_unique<WaveRecord>(NextId());
        wave->SetBankIndex(index);
        // Every wave made here has volume 0.5.
        wave->SetVolume(0.5f);
        wave->AfterLoad();
        m_waves.push_back(std::move(wave));
        return m_waves.back().get();
    }

    std::unique_ptr<AudioProperties> m_properties;
    std::vector<std::unique_ptr<WaveRecord>> m_waves;
    std::vector<std::unique_ptr<Sound1DRecord>> m_sound1d;
    std::vector<std::unique_ptr<Sound3DRecord>> m_sound3d;
    std::vector<std::unique_ptr<MusicRecord>> m_music;
};
