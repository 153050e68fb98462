#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/audio/MusicRecord.h"
#include "game/audio/Sound1DRecord.h"
#include "game/audio/Sound3DRecord.h"

class ResourceGroup;

// AudioProperties: the "audio" content object "AudioProperties": the three bank
// files, the volumes of the main groups, the listener's height offset and
// every sound and music record. The static accessors read the current object;
// without one they give neutral values (offset 0, volumes 1, no banks, no
// records).
class AudioProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(AudioProperties)

public:
    explicit AudioProperties(uint64_t id) : SerialisableObject(id) {}

    static const AudioProperties* GetCurrent() { return s_current; }
    static void SetCurrent(const AudioProperties* properties) { s_current = properties; }

    static float GetAudioOffsetY();
    static float GetMasterVolume();
    static float GetSoundVolume();
    static float GetMusicVolume();
    static float GetAmbienceVolume();
    static String GetWave1DBankFileName();
    static String GetWave3DBankFileName();
    static String GetMusicBankFileName();

    using Sound1DIterator = Sound1DRecord* const*;
    using Sound3DIterator = Sound3DRecord* const*;
    using MusicIterator = MusicRecord* const*;
    static Sound1DIterator Sound1DContainersBegin();
    static Sound1DIterator Sound1DContainersEnd();
    static size_t GetSound1DContainerCount();
    static Sound3DIterator Sound3DContainersBegin();
    static Sound3DIterator Sound3DContainersEnd();
    static size_t GetSound3DContainerCount();
    static MusicIterator MusicContainersBegin();
    static MusicIterator MusicContainersEnd();

    // Building an object by hand (tests, tools).
    void SetVolumes(float master, float sound, float music, float ambience);
    void SetAudioOffsetY(float offset) { m_audioOffsetY = offset; }
    void SetBankFileNames(const String& wave1d, const String& wave3d, const String& music);
    void AddSound1D(Sound1DRecord* record) { m_sound1d.PushBack(record); }
    void AddSound3D(Sound3DRecord* record) { m_sound3d.PushBack(record); }
    void AddMusic(MusicRecord* record) { m_music.PushBack(record); }

    const Vector<Sound1DRecord*>& GetSound1DRecords() const { return m_sound1d; }
    const Vector<Sound3DRecord*>& GetSound3DRecords() const { return m_sound3d; }
    const Vector<MusicRecord*>& GetMusicRecords() const { return m_music; }

private:
    friend void RegisterAudioProperties();

    static const AudioProperties* s_current;

    float m_audioOffsetY = 0.0f;
    float m_masterVolume = 1.0f;
    float m_soundVolume = 1.0f;
    float m_musicVolume = 1.0f;
    float m_ambienceVolume = 1.0f;
    String m_wave1dBankFileName;
    String m_wave3dBankFileName;
    String m_musicBankFileName;
    // The records belong to the content's object store.
    Vector<Sound1DRecord*> m_sound1d;
    Vector<Sound3DRecord*> m_sound3d;
    Vector<MusicRecord*> m_music;
};

void RegisterAudioProperties();
