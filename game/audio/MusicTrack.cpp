/*
 * Builds the sound object of one music record as a single wave at full weight. It alternates the
 * two music streams through a selector shared by every track: each play is pointed at the current
 * stream, and each start flips it, so consecutive tracks use different streams.
 */
#include "game/audio/MusicTrack.h"

#include "game/audio/AudioFacade.h"
#include "game/audio/AudioSystem.h"

namespace
{

// Shared by all tracks; SetStreamSelector maps any value but stream B to stream A.
int32_t s_streamSelector = kBankMusicA;

Vector<SoundObject::Wave> WaveOf(const MusicRecord* record)
{
    Vector<SoundObject::Wave> waves;
    if (record != nullptr)
        waves.PushBack({record->GetBankIndex(), 1.0f});
    return waves;
}

} // namespace

MusicTrack::MusicTrack(const MusicRecord* record)
    : SoundObject(record != nullptr ? record->GetNameId() : StringId(),
                  record != nullptr ? record->GetVolume() : 1.0f, 0.0f, 0.0f, kBankMusicA, 0, WaveOf(record),
                  false),
      m_record(record)
{
    const bool ambience = record != nullptr && (record->GetKind() == MusicRecord::kDayAmbience ||
                                                record->GetKind() == MusicRecord::kNightAmbience);
    AttachToGroup(ambience ? kGroupAmbience : kGroupMusic);
}

void MusicTrack::BeforePlay2D()
{
    if (AudioIsInitialised())
        SetBankIndex(s_streamSelector);
}

void MusicTrack::BeforeStart()
{
    if (AudioIsInitialised())
        s_streamSelector = s_streamSelector == kBankMusicA ? kBankMusicB : kBankMusicA;
}

int32_t MusicTrack::GetStreamSelector()
{
    return s_streamSelector;
}

void MusicTrack::SetStreamSelector(int32_t bank)
{
    s_streamSelector = bank == kBankMusicB ? kBankMusicB : kBankMusicA;
}
