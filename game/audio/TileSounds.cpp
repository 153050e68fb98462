/*
 * Builds and plays the harvest and tile sounds shared by one chain. Init looks up six 3D
 * containers by name and wraps each in a shared Sound3D. The harvest names are made from a faction
 * prefix and a suffix, and the tile names are fixed. Play and PlayTileSound start the sounds
 * through PlaySound3D and store each play id by slot, so SetPosition can move the latest harvest
 * play. Each slot access is checked against the index range and null entries. The rumble calls are
 * forwarded to the RumbleSound base.
 */
#include "game/audio/TileSounds.h"

#include "Core/String.h"
#include "game/audio/AudioConfiguration.h"
#include "game/audio/SoundPlayback.h"

namespace
{

// The faction names that prefix the harvest sounds, by faction index.
const char* FactionSoundPrefix(int32_t faction)
{
    static const char* const kPrefixes[] = {"kangaroo", "empire", "pirates", "cartel"};
    // A faction outside 0 to 3 gives an empty prefix, so the name is the bare suffix, such as
    // "_harvester_harvest".
    return faction >= 0 && faction < 4 ? kPrefixes[faction] : "";
}

const char* const kHarvestSuffixes[TileSounds::kSlotCount] = {"_harvester_harvest", "_harvester_power",
                                                              "_harvest_power_last"};
const char* const kTileSoundNames[TileSounds::kSlotCount] = {"tile_critical", "tile_broken_self_collapse",
                                                             "tile_broken_side_collapse"};

} // namespace

TileSounds::TileSounds()
{
    // Sized once up front so play ids can be stored by slot index; each starts at 0, the id of no
    // play.
    m_harvestPlayIds.Resize(kSlotCount);
    m_tilePlayIds.Resize(kSlotCount);
}

TileSounds::~TileSounds()
{
    // The plays end by themselves; none of them loops.
    m_harvestSounds.Clear();
    m_tileSounds.Clear();
}

void TileSounds::Init(int32_t faction, bool headRelativeHarvest)
{
    // Re-Init lets the old sounds go; any of them still playing stays alive on the manager's list
    // until its plays end.
    m_harvestSounds.Clear();
    m_tileSounds.Clear();
    for (uint32_t i = 0; i < kSlotCount; ++i)
    {
        String name(FactionSoundPrefix(faction));
        name.Append(kHarvestSuffixes[i]);
        m_harvestSounds.PushBack(SharedPtr<Sound3D>(new Sound3D(FindSoundContainer3D(MakeStringId(name)))));
    }
    for (uint32_t i = 0; i < kSlotCount; ++i)
        m_tileSounds.PushBack(
            SharedPtr<Sound3D>(new Sound3D(FindSoundContainer3D(MakeStringId(kTileSoundNames[i])))));
    m_headRelativeHarvest = headRelativeHarvest;
}

bool TileSounds::SlotPlaying(const Vector<SharedPtr<Sound3D>>& slots, uint32_t index)
{
    // An index beyond the slots, or a null slot, reads as not playing, for example before Init.
    return index < slots.Size() && slots[index] && slots[index]->IsPlaying();
}

bool TileSounds::IsPlaying(uint32_t index) const
{
    return SlotPlaying(m_harvestSounds, index);
}

bool TileSounds::IsTileSoundPlaying(uint32_t index) const
{
    return SlotPlaying(m_tileSounds, index);
}

void TileSounds::Play(uint32_t index, const Vector3& position)
{
    if (index >= m_harvestSounds.Size() || !m_harvestSounds[index])
        return;
    // Slot 1 can overlap itself, so a play is added for each call.
    if (index != 1 && IsPlaying(index))
        return;
    // Only slot 0 can be head-relative, and then it plays at the listener's origin instead of the
    // given position.
    const bool atListener = index == 0 && m_headRelativeHarvest;
    // Stores 0 when the play was refused, for example at the record's limit.
    m_harvestPlayIds[index] =
        PlaySound3D(m_harvestSounds[index], atListener ? Vector3() : position, atListener, false, 1.0f, 0.0f);
}

void TileSounds::SetPosition(uint32_t index, const Vector3& position)
{
    // IsPlaying also checks the index against the slots before any indexing; a head-relative slot
    // 0 stays at the listener.
    if (!IsPlaying(index) || (index == 0 && m_headRelativeHarvest))
        return;
    // Moves only the latest play, so earlier overlapping plays of slot 1 stay where they started.
    m_harvestSounds[index]->SetPosition(m_harvestPlayIds[index], position);
}

void TileSounds::PlayTileSound(uint32_t index)
{
    if (index >= m_tileSounds.Size() || !m_tileSounds[index] || IsTileSoundPlaying(index))
        return;
    // Head-relative at the origin, so every tile sound plays at the listener.
    m_tilePlayIds[index] = PlaySound3D(m_tileSounds[index], Vector3(), true, false, 1.0f, 0.0f);
}
