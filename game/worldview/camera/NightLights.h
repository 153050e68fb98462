#pragma once

#include "Core/Vector.h"
#include "game/worldview/EmissiveList.h"

#include <cstdint>

class Soundtrack;
class ViewRandom;

// Where the day stands for the night lights: 0 before the first step, 1 dusk
// (lights turning on), 2 night, 3 dawn (lights turning off), 4 day.
enum LightPhase : int32_t
{
    kLightPhaseInitial = 0,
    kLightPhaseDusk = 1,
    kLightPhaseNight = 2,
    kLightPhaseDawn = 3,
    kLightPhaseDay = 4,
};

// The night flags of the tiles' visuals, by tile index.
class NightLightTiles
{
public:
    virtual ~NightLightTiles() = default;

    // The tile stands on the board (its state is present).
    virtual bool IsTilePresent(uint32_t tile) const = 0;
    virtual bool IsNightOn(EmissiveList list, uint32_t tile) const = 0;
    virtual void SetNight(EmissiveList list, uint32_t tile, bool on) = 0;
};

// The four frames of the day (0 to 2400) between which the lights go on at
// dusk and off at dawn; the rules guarantee that each transition ends after
// it starts.
struct LightFrames
{
    float onStart = 0.0f;
    float onEnd = 0.0f;
    float offStart = 0.0f;
    float offEnd = 0.0f;
};

// NightLights: the light phase of the day clock and the staggered switching
// of the tiles' night lights at dusk and dawn. Tiles with a harvester, a
// building or walkers are listed; at dusk each list is switched on in random
// order over the transition (walkers first, harvesters last), at dawn off
// again, and the soundtrack hears when night or day ambience applies.
class NightLights
{
public:
    // The day clock's frames per second and per day.
    static constexpr float kFramesPerSecond = 24.0f;
    static constexpr float kFramesPerDay = 2400.0f;

    // tiles and random must outlive the object.
    NightLights(NightLightTiles& tiles, ViewRandom& random, const LightFrames& frames);

    // Lists the tile when it is not listed yet; at dusk or night its light
    // goes on at once.
    void Add(EmissiveList list, uint32_t tile);
    void Remove(EmissiveList list, uint32_t tile);
    const Vector<uint32_t>& GetList(EmissiveList list) const { return m_lists[static_cast<uint32_t>(list)]; }

    int32_t GetLightPhase() const { return m_phase; }

    // One step at the day animation's time in seconds (not taken while the
    // time of day is locked). soundtrack may be null.
    void Step(float dayAnimationTime, Soundtrack* soundtrack);

    // The staggered switching at progress f of a transition (clamped to 0..1).
    void SwitchLightsOn(float progress);
    void SwitchLightsOff(float progress);

    // Every present listed tile's light on at once, for a match that starts
    // at night.
    void SwitchAllOn();

    // True when a match that starts startSeconds into the day starts between
    // the end of dusk and the start of dawn.
    static bool StartsAtNight(float startSeconds, const LightFrames& frames, float cycleSeconds);

private:
    void SwitchListOn(EmissiveList list, float factor);
    void SwitchListOff(EmissiveList list, float factor);
    // Every present listed tile on or off: run when the night or the day is
    // entered, so that no light a transition missed keeps its old state.
    void SetAll(bool on);

    NightLightTiles& m_tiles;
    ViewRandom& m_random;
    LightFrames m_frames;
    int32_t m_phase = kLightPhaseInitial;
    Vector<uint32_t> m_lists[kEmissiveListCount];
};
