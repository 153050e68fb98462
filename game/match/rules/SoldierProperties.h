#pragma once

#include <cstdint>

#include "Reflection/SerialisableObject.h"

// SoldierProperties: the "soldier" game-rule object.
// Soldiers: how far they roam, their price and build time, and the shape,
// length and sound volume of a move.
//
// One field per key; the content gives every value. LoadGameRules stores the
// loaded object in the class's slot, and the static accessors read it from
// there; none may be called before the rules are loaded.
class SoldierProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(SoldierProperties)

public:
    explicit SoldierProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const SoldierProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const SoldierProperties* object) { s_loaded = object; }

    static int32_t GetFreeRoamingRange() { return Loaded().m_freeRoamingRange; }
    static int32_t GetSoldierPrice() { return Loaded().m_price; }
    static float GetSoldierTimeForBuild() { return Loaded().m_timeForBuild; }
    static float GetMoveParabolaHeight() { return Loaded().m_moveParabolaHeight; }
    static float GetMoveDuration() { return Loaded().m_moveDuration; }
    static float GetSoldierTransitionVolume() { return Loaded().m_volumeForTransitionSound; }

    // The transition-sound volume of this object; the setter clamps to [0, 1].
    float GetVolumeForTransitionSound() const { return m_volumeForTransitionSound; }
    void SetVolumeForTransitionSound(float volume);

private:
    friend void RegisterSoldierProperties();

    static const SoldierProperties& Loaded();

    static const SoldierProperties* s_loaded;

    int32_t m_freeRoamingRange = 0;
    int32_t m_price = 0;
    float m_timeForBuild = 0.0f;
    float m_moveParabolaHeight = 0.0f;
    float m_moveDuration = 0.0f;
    float m_volumeForTransitionSound = 0.0f;
};

// Registers the class's creator and, once per process, its keys.
void RegisterSoldierProperties();
