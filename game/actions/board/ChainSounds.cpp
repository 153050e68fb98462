/*
 * Keeps one set of sound plays for a chain of tile events: three harvest records built from a
 * faction prefix, three fixed tile records and one looping rumble. Each slot stores its latest
 * play id, with 0 meaning none, so a sound that is still audible is not started again. Init fills
 * the harvest records. A stop request only starts a timer, and UpdateRumble must run each frame
 * for the fade to happen.
 */
#include "game/actions/board/ChainSounds.h"

#include "Core/String.h"
#include "Core/Timer.h"
#include "game/actions/board/BoardSteps.h"
#include "game/actions/services/ActionAudio.h"
#include "game/match/rules/TileProperties.h"

namespace
{
const char* const kHarvestSuffixes[ChainSounds::kSlotCount] = {"_harvester_harvest", "_harvester_power",
                                                               "_harvest_power_last"};
const char* const kTileRecords[ChainSounds::kSlotCount] = {"tile_critical", "tile_broken_self_collapse",
                                                           "tile_broken_side_collapse"};
constexpr float kRumbleFadeIn = 1.0f;
constexpr float kRumbleFadeOut = 3.0f;

// Without loaded tile properties the delay is 0, so a stop fades the rumble on the first
// UpdateRumble whose timer shows any elapsed time.
float RumbleFadeOutDelay()
{
    return TileProperties::GetLoaded() != nullptr ? TileProperties::GetRumbleDelayDurationBeforeFadeout()
                                                  : 0.0f;
}
} // namespace

ChainSounds::ChainSounds(ActionAudio& audio) : m_audio(audio), m_rumbleTimer(CreateTimer(true)) {}

ChainSounds::~ChainSounds()
{
    if (m_rumble != 0 && m_audio.IsPlaying(m_rumble))
        m_audio.FadeOut(m_rumble, kRumbleFadeOut);
}

void ChainSounds::Init(int32_t faction, bool headRelativeHarvest)
{
    const char* prefix = faction >= 0 ? FactionNamePrefix(static_cast<uint32_t>(faction)) : "";
    // A negative faction or an empty prefix leaves every harvest record empty, and Play then does
    // nothing for any slot.
    for (uint32_t i = 0; i < kSlotCount; ++i)
        m_harvestRecords[i] = *prefix != '\0'
                                  ? StringId(String::ConcatCString(String(prefix), kHarvestSuffixes[i]))
                                  : StringId();
    m_headRelativeHarvest = headRelativeHarvest;
}

bool ChainSounds::IsPlaying(uint32_t index)
{
    return index < kSlotCount && m_harvestPlays[index] != 0 && m_audio.IsPlaying(m_harvestPlays[index]);
}

void ChainSounds::Play(uint32_t index, const Vector3& position)
{
    if (index >= kSlotCount || m_harvestRecords[index].IsNone())
        return;
    // The power-layer slot is restarted on every call, so its stored play id is only the newest
    // one, and IsPlaying and SetPosition see only that play.
    if (index != kPowerLayer && IsPlaying(index))
        return;
    const StringId record = m_harvestRecords[index];
    const bool atListener = index == kHarvest && m_headRelativeHarvest;
    m_harvestPlays[index] = atListener ? m_audio.Play3DAtListener(record) : m_audio.Play3D(record, position);
}

void ChainSounds::SetPosition(uint32_t index, const Vector3& position)
{
    if (!IsPlaying(index) || (index == kHarvest && m_headRelativeHarvest))
        return;
    m_audio.SetPosition(m_harvestPlays[index], position);
}

void ChainSounds::PlayTileSound(uint32_t index)
{
    if (index >= kSlotCount || (m_tilePlays[index] != 0 && m_audio.IsPlaying(m_tilePlays[index])))
        return;
    m_tilePlays[index] = m_audio.Play3DAtListener(StringId(kTileRecords[index]));
}

void ChainSounds::StartRumble()
{
    // A rumble that is still audible is left as it is, even while a delayed stop is counting; the
    // stop state is cleared only when a fresh loop starts.
    if (m_rumble != 0 && m_audio.IsPlaying(m_rumble))
        return;
    m_rumble = m_audio.PlayLoop1D(StringId("general_rumble"), kRumbleFadeIn);
    m_rumbleStopping = false;
    m_rumbleTimer.SetRunning(false);
    m_rumbleTimer.SetElapsed(0.0f);
}

void ChainSounds::StopRumbleAfterDelay()
{
    if (m_rumble != 0 && m_audio.IsPlaying(m_rumble) && !m_rumbleStopping)
    {
        m_rumbleStopping = true;
        m_rumbleTimer.SetRunning(true);
    }
}

void ChainSounds::UpdateRumble()
{
    if (!m_rumbleStopping)
        return;
    m_rumbleTimer.Update();
    // The test is strictly greater: with a delay of 2, the fade starts on the first update after
    // more than 2 seconds of timer time. Resetting the id and the timer lets StartRumble begin a
    // new loop.
    if (m_rumbleTimer.GetElapsed() > RumbleFadeOutDelay())
    {
        m_audio.FadeOut(m_rumble, kRumbleFadeOut);
        m_rumble = 0;
        m_rumbleStopping = false;
        m_rumbleTimer.SetRunning(false);
        m_rumbleTimer.SetElapsed(0.0f);
    }
}
