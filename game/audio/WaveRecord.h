#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/StringId.h"
#include "Reflection/SerialisableObject.h"

// WaveRecord: the "wave" content record, one sub-sound of a bank that a sound
// record plays in rotation.
class WaveRecord : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(WaveRecord)

public:
    explicit WaveRecord(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope*) override { AfterLoad(); }
    // Derives the name id and marks the record resolved.
    void AfterLoad();

    const String& GetName() const { return m_name; }
    StringId GetNameId() const { return m_nameId; }
    // Multiplied into the volume of every play of this wave.
    float GetVolume() const { return m_volume; }
    // The sub-sound index in the 2D bank (waves of 2D sounds) or the 3D bank.
    int32_t GetBankIndex() const { return m_bankIndex; }
    bool IsUnresolved() const { return m_unresolved; }

    void SetName(const String& name) { m_name = name; }
    void SetVolume(float volume) { m_volume = volume; }
    void SetBankIndex(int32_t index) { m_bankIndex = index; }

private:
    friend void RegisterWaveRecord();

    String m_name;
    float m_volume = 1.0f;
    int32_t m_bankIndex = 0;
    StringId m_nameId;
    bool m_unresolved = true;
};

void RegisterWaveRecord();
