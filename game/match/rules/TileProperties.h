#pragma once

#include <cstdint>

#include "Math/Vector2.h"
#include "Math/Vector3.h"
#include "Reflection/SerialisableObject.h"

// TileProperties: the "tile" game-rule object.
// The rules and timings of a board tile: soldiers per tile, credits per
// harvested layer, the layer limit, drop, chain-reaction, shake and rumble
// timings, the offsets of the information panels and the falling leaves.
//
// One field per key; the content gives every value. LoadGameRules stores the
// loaded object in the class's slot, and the static accessors read it from
// there; none may be called before the rules are loaded.
class TileProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(TileProperties)

public:
    explicit TileProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const TileProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const TileProperties* object) { s_loaded = object; }

    static int32_t GetMaximumSoldiers() { return Loaded().m_maximumSoldiers; }
    static float GetChainReactionDelay() { return Loaded().m_chainReactionDelay; }
    static int32_t GetCreditsPerLayer() { return Loaded().m_creditsPerLayer; }
    static int32_t GetMaximumLayers() { return Loaded().m_maximumLayers; }
    static float GetTimeBeforeDropOnAutoHarvest() { return Loaded().m_timeBeforeDropOnAutoHarvest; }
    static float GetTimeBeforeShakeOnAutoHarvest() { return Loaded().m_timeBeforeShakeOnAutoHarvest; }
    static float GetShakeDurationOnAutoHarvest() { return Loaded().m_shakeDurationOnAutoHarvest; }
    static float GetDropDuration() { return Loaded().m_dropDuration; }
    static Vector3 GetSoldierInfoOffset() { return Loaded().m_soldierInfoOffset; }
    static Vector3 GetCannonInfoOffset() { return Loaded().m_cannonInfoOffset; }
    static Vector3 GetMoveInfoOffset() { return Loaded().m_moveInfoOffset; }
    static Vector2 GetChainReactionCollapseDelay() { return Loaded().m_chainReactionCollapseDelay; }
    static float GetSequencedCamerashakeFadeoutDuration()
    {
        return Loaded().m_sequencedCamerashakeFadeoutDuration;
    }
    static float GetRumbleDelayDurationBeforeFadeout() { return Loaded().m_rumbleDelayDurationBeforeFadeout; }
    static float GetSpawnLeavesIntervalMin() { return Loaded().m_spawnLeavesIntervalMin; }
    static float GetSpawnLeavesIntervalMax() { return Loaded().m_spawnLeavesIntervalMax; }
    static float GetMinDelayBetweenSpawningLeaves() { return Loaded().m_minDelayBetweenSpawningLeaves; }

private:
    friend void RegisterTileProperties();

    static const TileProperties& Loaded();

    static const TileProperties* s_loaded;

    int32_t m_maximumSoldiers = 0;
    float m_chainReactionDelay = 0.0f;
    int32_t m_creditsPerLayer = 0;
    int32_t m_maximumLayers = 0;
    float m_timeBeforeDropOnAutoHarvest = 0.0f;
    float m_timeBeforeShakeOnAutoHarvest = 0.0f;
    float m_shakeDurationOnAutoHarvest = 0.0f;
    float m_dropDuration = 0.0f;
    Vector3 m_soldierInfoOffset;
    Vector3 m_cannonInfoOffset;
    Vector3 m_moveInfoOffset;
    Vector2 m_chainReactionCollapseDelay;
    float m_sequencedCamerashakeFadeoutDuration = 0.0f;
    float m_rumbleDelayDurationBeforeFadeout = 0.0f;
    float m_spawnLeavesIntervalMin = 0.0f;
    float m_spawnLeavesIntervalMax = 0.0f;
    float m_minDelayBetweenSpawningLeaves = 0.0f;
};

// Registers the class's creator and, once per process, its keys.
void RegisterTileProperties();
