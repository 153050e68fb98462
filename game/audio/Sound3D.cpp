/*
 * Builds the sound object of a positional record from its range, threshold and non-null waves
 * under the game-world group. It also moves or reshapes plays already in flight through the sound
 * system.
 */
#include "game/audio/Sound3D.h"

#include "game/audio/AudioFacade.h"
#include "game/audio/AudioSystem.h"

namespace
{

Vector<SoundObject::Wave> WavesOf(const Sound3DRecord* record)
{
    Vector<SoundObject::Wave> waves;
    if (record == nullptr)
        return waves;
    for (size_t i = 0; i < record->GetWaves().Size(); ++i)
    {
        const WaveRecord* wave = record->GetWaves()[i];
        if (wave != nullptr)
            waves.PushBack({wave->GetBankIndex(), wave->GetVolume()});
    }
    return waves;
}

} // namespace

Sound3D::Sound3D(const Sound3DRecord* record)
    : SoundObject(record != nullptr ? record->GetNameId() : StringId(),
                  record != nullptr ? record->GetVolume() : 1.0f,
                  record != nullptr ? record->GetRange() : 0.0f,
                  record != nullptr ? record->GetThreshold() : 0.0f, kBankWave3D, 128, WavesOf(record), true),
      m_record(record)
{
    AttachToGroup(kGroupGameWorld);
}

void Sound3D::SetPosition(uint32_t playId, const Vector3& position)
{
    Platform::ChannelHandle channel = 0;
    // Returns quietly when audio is not up, the play id is unknown, or its channel handle is 0.
    if (!AudioIsInitialised() || !FindChannel(playId, channel) || channel == 0)
        return;
    AudioGetSoundSystem()->SetPosition(channel, {position.x, position.y, position.z});
}

void Sound3D::SetRangeAndThreshold(float range, float threshold)
{
    // Stored first, so plays started later use the new values even while audio is not up.
    SetRangeValues(range, threshold);
    if (!AudioIsInitialised())
        return;
    const Vector<Platform::ChannelHandle> channels = GetStartedChannels();
    // Only the near distance is recomputed from range and threshold; the far distance stays the
    // shared maximum.
    const float minDistance = ComputeMinDistance(range, threshold);
    for (size_t i = 0; i < channels.Size(); ++i)
        AudioGetSoundSystem()->SetMinMaxDistance(channels[i], minDistance, kSoundMaxDistance);
}
