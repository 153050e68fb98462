/*
 * Follows the day clock through dusk, night, dawn and day and sets the night flags of listed tiles
 * through NightLightTiles. Add and Remove keep one tile vector per list with no tile twice. Each
 * Step turns the time into a frame, picks the phase and tells the soundtrack when night or day
 * begins. It then switches each list toward a share that grows with progress during dusk or dawn,
 * or sets every flag once on entering night or day. Each switching call only catches up to its
 * current share, so the spread over a transition relies on Step running every frame.
 */
#include "game/worldview/camera/NightLights.h"

#include "game/match/play/Soundtrack.h"
#include "game/worldview/ViewRandom.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kQuarterTurn = 1.5707964f;
// The buildings' and the walkers' lead over the harvesters' switching.
constexpr float kBuildingLead = 0.3926991f;
constexpr float kWalkerLead = 0.7853982f;

// The candidate tiles of one switching: present, with the flag in the given state.
Vector<uint32_t> Candidates(const NightLightTiles& tiles, EmissiveList list, const Vector<uint32_t>& listed,
                            bool flagOn)
{
    Vector<uint32_t> candidates;
    for (uint32_t tile : listed)
    {
        if (tiles.IsTilePresent(tile) && tiles.IsNightOn(list, tile) == flagOn)
            candidates.PushBack(tile);
    }
    return candidates;
}

// ceiling(factor x count), at most count.
size_t Wanted(float factor, size_t count)
{
    // Rounded up in double, so any positive factor asks for at least one tile: factor 0.38 over 5
    // tiles gives ceil(1.9) = 2. The min keeps the result within count.
    const double wanted = std::ceil(static_cast<double>(factor) * static_cast<double>(count));
    return std::min(count, static_cast<size_t>(wanted));
}
} // namespace

NightLights::NightLights(NightLightTiles& tiles, ViewRandom& random, const LightFrames& frames)
    : m_tiles(tiles), m_random(random), m_frames(frames)
{
}

void NightLights::Add(EmissiveList list, uint32_t tile)
{
    Vector<uint32_t>& listed = m_lists[static_cast<uint32_t>(list)];
    if (std::find(listed.begin(), listed.end(), tile) != listed.end())
        return;
    listed.PushBack(tile);
    if (m_phase == kLightPhaseDusk || m_phase == kLightPhaseNight)
        m_tiles.SetNight(list, tile, true);
}

void NightLights::Remove(EmissiveList list, uint32_t tile)
{
    Vector<uint32_t>& listed = m_lists[static_cast<uint32_t>(list)];
    uint32_t* found = std::find(listed.begin(), listed.end(), tile);
    if (found != listed.end())
        listed.Erase(found);
}

void NightLights::Step(float dayAnimationTime, Soundtrack* soundtrack)
{
    // The time becomes a whole frame of the day, wrapping every 2400 frames: 105.5 s gives 2532,
    // which wraps to frame 132.
    const double frame = std::fmod(std::trunc(static_cast<double>(dayAnimationTime * kFramesPerSecond)),
                                   static_cast<double>(kFramesPerDay));
    const float e = static_cast<float>(frame);
    const float a = m_frames.onStart;
    const float b = m_frames.onEnd;
    const float c = m_frames.offStart;
    const float d = m_frames.offEnd;

    int32_t phase = m_phase;
    float progress = 0.0f;
    // The ranges are tested in order with inclusive ends, so frame onEnd is still dusk at progress
    // 1 and frame offStart is dawn at progress 0; a frame that fits no range keeps the previous
    // phase.
    if (a <= e && e <= b)
    {
        phase = kLightPhaseDusk;
        progress = b > a ? (e - a) / (b - a) : 1.0f;
    }
    else if (c <= e && e <= d)
    {
        phase = kLightPhaseDawn;
        progress = d > c ? (e - c) / (d - c) : 1.0f;
    }
    else if (e < a || e > d)
        phase = kLightPhaseDay;
    else if (b < e && e < c)
        phase = kLightPhaseNight;

    if (soundtrack != nullptr)
    {
        const int32_t old = m_phase;
        // Compared with m_phase before it is overwritten below, so only a change of phase
        // notifies. Staying in dusk, or moving from dusk to night, sends nothing.
        const bool toNight =
            (old == kLightPhaseInitial && (phase == kLightPhaseDusk || phase == kLightPhaseNight)) ||
            ((old == kLightPhaseDawn || old == kLightPhaseDay) && phase == kLightPhaseDusk);
        const bool toDay =
            (old == kLightPhaseInitial && (phase == kLightPhaseDawn || phase == kLightPhaseDay)) ||
            ((old == kLightPhaseDusk || old == kLightPhaseNight) && phase == kLightPhaseDawn);
        if (toNight)
            soundtrack->SetDaytime(false);
        else if (toDay)
            soundtrack->SetDaytime(true);
    }

    // Taken before the update, so SetAll runs once per entry into night or day, while dusk and
    // dawn switch on every step.
    const bool entered = phase != m_phase;
    m_phase = phase;
    if (phase == kLightPhaseDusk)
        SwitchLightsOn(progress);
    else if (phase == kLightPhaseDawn)
        SwitchLightsOff(progress);
    else if (entered && phase == kLightPhaseNight)
        SetAll(true);
    else if (entered && phase == kLightPhaseDay)
        SetAll(false);
}

void NightLights::SwitchLightsOn(float progress)
{
    // Progress 0.5 gives x of about 0.785, so harvesters aim for sin(0.785) ≈ 0.71 of their list,
    // buildings sin(1.178) ≈ 0.92 and walkers sin(1.571) ≈ 1.
    const float x = std::clamp(progress, 0.0f, 1.0f) * kQuarterTurn;
    SwitchListOn(EmissiveList::Harvester, std::sin(x));
    SwitchListOn(EmissiveList::Building, std::sin(x + kBuildingLead));
    SwitchListOn(EmissiveList::Walker, std::sin(x + kWalkerLead));
}

void NightLights::SwitchLightsOff(float progress)
{
    const float x = std::clamp(progress, 0.0f, 1.0f) * kQuarterTurn;
    SwitchListOff(EmissiveList::Harvester, std::sin(x));
    SwitchListOff(EmissiveList::Building, std::sin(x + kBuildingLead));
    SwitchListOff(EmissiveList::Walker, std::sin(x + kWalkerLead));
}

void NightLights::SwitchAllOn()
{
    SwitchListOn(EmissiveList::Harvester, 1.0f);
    SwitchListOn(EmissiveList::Building, 1.0f);
    SwitchListOn(EmissiveList::Walker, 1.0f);
}

void NightLights::SwitchListOn(EmissiveList list, float factor)
{
    if (!(factor > 0.0f))
        return;
    const Vector<uint32_t>& listed = m_lists[static_cast<uint32_t>(list)];
    const size_t wanted = Wanted(factor, listed.Size());
    Vector<uint32_t> candidates = Candidates(m_tiles, list, listed, false);
    // Tiles that are gone count as lit.
    const size_t alreadyOn = listed.Size() - candidates.Size();
    // Each pick is erased from the candidates, so no tile is chosen twice. With 10 listed, 3 lit
    // and 1 gone, alreadyOn is 4, and a wanted of 5 lights one more random unlit tile.
    for (size_t n = alreadyOn; n < wanted && !candidates.IsEmpty(); ++n)
    {
        const size_t pick = static_cast<size_t>(m_random.Int(0, static_cast<int>(candidates.Size()) - 1));
        m_tiles.SetNight(list, candidates[pick], true);
        candidates.EraseAt(pick);
    }
}

void NightLights::SwitchListOff(EmissiveList list, float factor)
{
    if (!(factor > 0.0f))
        return;
    const Vector<uint32_t>& listed = m_lists[static_cast<uint32_t>(list)];
    const size_t wanted = Wanted(factor, listed.Size());
    const Vector<uint32_t> candidates = Candidates(m_tiles, list, listed, true);
    const size_t alreadyOff = listed.Size() - candidates.Size();
    // Nothing is darkened when no present tile is lit or when more tiles are already off than the
    // share asks for.
    if (candidates.IsEmpty() || wanted < alreadyOff)
        return;
    // A pick stays a candidate, so one frame may darken fewer tiles than it
    // aims at; the next frames count again and catch up.
    for (size_t n = alreadyOff; n < wanted; ++n)
    {
        const size_t pick = static_cast<size_t>(m_random.Int(0, static_cast<int>(candidates.Size()) - 1));
        m_tiles.SetNight(list, candidates[pick], false);
    }
}

void NightLights::SetAll(bool on)
{
    for (uint32_t index = 0; index < kEmissiveListCount; ++index)
    {
        const EmissiveList list = static_cast<EmissiveList>(index);
        for (uint32_t tile : m_lists[index])
        {
            if (m_tiles.IsTilePresent(tile) && m_tiles.IsNightOn(list, tile) != on)
                m_tiles.SetNight(list, tile, on);
        }
    }
}

bool NightLights::StartsAtNight(float startSeconds, const LightFrames& frames, float cycleSeconds)
{
    // Night is converted from frames to seconds of the cycle: onEnd 1200, offStart 1800 and a 600
    // s cycle give a span from 300 s up to, but not including, 450 s.
    const float start = frames.onEnd / kFramesPerDay * cycleSeconds;
    const float end = frames.offStart / kFramesPerDay * cycleSeconds;
    return start <= startSeconds && startSeconds < end;
}
