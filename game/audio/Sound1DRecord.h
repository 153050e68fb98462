#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/audio/WaveRecord.h"

// Sound1DRecord: the "sound_1d" content record of a 2D sound: its name, its
// volume (the volume of its sound objects' own group), how many of its plays
// may be in flight at once, and the waves it rotates through.
class Sound1DRecord : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Sound1DRecord)

public:
    // Which group the sound objects of a record hang under.
    enum Kind : int32_t
    {
        kInterface = 0,
        kMenu = 1,
        kGameWorld = 2,
    };

    explicit Sound1DRecord(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope*) override { AfterLoad(); }
    // Derives the name id and the kind from the name, registers the channel
    // limit and marks the record resolved.
    void AfterLoad();

    const String& GetName() const { return m_name; }
    StringId GetNameId() const { return m_nameId; }
    float GetVolume() const { return m_volume; }
    bool IsStreaming() const { return m_streaming; }
    int32_t GetMaxChannelsGlobally() const { return m_maxChannelsGlobally; }
    const Vector<WaveRecord*>& GetWaves() const { return m_waves; }
    int32_t GetKind() const { return m_kind; }
    bool IsUnresolved() const { return m_unresolved; }

    void SetName(const String& name) { m_name = name; }
    void SetVolume(float volume) { m_volume = volume; }
    void SetMaxChannelsGlobally(int32_t limit) { m_maxChannelsGlobally = limit; }
    void AddWave(WaveRecord* wave) { m_waves.PushBack(wave); }

private:
    friend void RegisterSound1DRecord();

    String m_name;
    float m_volume = 1.0f;
    bool m_streaming = false;
    int32_t m_maxChannelsGlobally = 0;
    Vector<WaveRecord*> m_waves;
    StringId m_nameId;
    int32_t m_kind = kGameWorld;
    bool m_unresolved = true;
};

void RegisterSound1DRecord();
