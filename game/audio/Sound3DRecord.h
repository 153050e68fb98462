#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/audio/WaveRecord.h"

// Sound3DRecord: the "sound_3d" content record of a positional sound. Range and
// threshold shape its roll-off: at the distance `range` its gain has fallen to
// `threshold`. Its sound objects always hang under the game-world group.
class Sound3DRecord : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Sound3DRecord)

public:
    explicit Sound3DRecord(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope*) override { AfterLoad(); }
    // Derives the name id, registers the channel limit and marks the record
    // resolved.
    void AfterLoad();

    const String& GetName() const { return m_name; }
    StringId GetNameId() const { return m_nameId; }
    float GetVolume() const { return m_volume; }
    float GetRange() const { return m_range; }
    float GetThreshold() const { return m_threshold; }
    bool IsStreaming() const { return m_streaming; }
    int32_t GetMaxChannelsGlobally() const { return m_maxChannelsGlobally; }
    const Vector<WaveRecord*>& GetWaves() const { return m_waves; }
    bool IsUnresolved() const { return m_unresolved; }

    void SetName(const String& name) { m_name = name; }
    void SetVolume(float volume) { m_volume = volume; }
    void SetRangeAndThreshold(float range, float threshold)
    {
        m_range = range;
        m_threshold = threshold;
    }
    void SetMaxChannelsGlobally(int32_t limit) { m_maxChannelsGlobally = limit; }
    void AddWave(WaveRecord* wave) { m_waves.PushBack(wave); }

private:
    friend void RegisterSound3DRecord();

    String m_name;
    float m_volume = 1.0f;
    float m_range = 0.0f;
    float m_threshold = 0.0f;
    bool m_streaming = false;
    int32_t m_maxChannelsGlobally = 0;
    Vector<WaveRecord*> m_waves;
    StringId m_nameId;
    bool m_unresolved = true;
};

void RegisterSound3DRecord();
