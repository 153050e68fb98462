/*
 * Builds the sound object of a 2D record from its non-null wave records, each with its bank index
 * and volume. The object hangs under a group chosen by the caller or by the record's kind.
 */
#include "game/audio/Sound1D.h"

#include "game/audio/AudioSystem.h"

namespace
{

Vector<SoundObject::Wave> WavesOf(const Vector<WaveRecord*>* records)
{
    Vector<SoundObject::Wave> waves;
    if (records == nullptr)
        return waves;
    for (size_t i = 0; i < records->Size(); ++i)
    {
        const WaveRecord* wave = (*records)[i];
        if (wave != nullptr)
            waves.PushBack({wave->GetBankIndex(), wave->GetVolume()});
    }
    return waves;
}

// Game-world kinds, and the -1 passed for a missing record, fall to the default.
int32_t GroupOfKind(int32_t kind)
{
    switch (kind)
    {
    case Sound1DRecord::kInterface:
        return kGroupInterface;
    case Sound1DRecord::kMenu:
        return kGroupMenu;
    default:
        return kGroupGameWorld;
    }
}

} // namespace

Sound1D::Sound1D(const Sound1DRecord* record, bool explicitGroup, int32_t groupIndex)
    : SoundObject(record != nullptr ? record->GetNameId() : StringId(),
                  record != nullptr ? record->GetVolume() : 1.0f, 0.0f, 0.0f, kBankWave1D, 128,
                  WavesOf(record != nullptr ? &record->GetWaves() : nullptr), true),
      m_record(record)
{
    AttachToGroup(explicitGroup ? groupIndex : GroupOfKind(record != nullptr ? record->GetKind() : -1));
}
