#pragma once

#include <cstdint>

#include "Reflection/SerialisableObject.h"

// TaxiProperties: the "taxi" game-rule object.
// The taxi: its price, build time, flying speed and transition-sound volume.
//
// One field per key; the content gives every value. LoadGameRules stores the
// loaded object in the class's slot, and the static accessors read it from
// there; none may be called before the rules are loaded.
class TaxiProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(TaxiProperties)

public:
    explicit TaxiProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const TaxiProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const TaxiProperties* object) { s_loaded = object; }

    static int32_t GetTaxiPrice() { return Loaded().m_price; }
    static float GetTaxiTimeForBuild() { return Loaded().m_timeForBuild; }
    static float GetTaxiSpeed() { return Loaded().m_speed; }
    static float GetTaxiTransitionVolume() { return Loaded().m_volumeForTransitionSound; }

    // The transition-sound volume of this object; the setter clamps to [0, 1].
    float GetVolumeForTransitionSound() const { return m_volumeForTransitionSound; }
    void SetVolumeForTransitionSound(float volume);

private:
    friend void RegisterTaxiProperties();

    static const TaxiProperties& Loaded();

    static const TaxiProperties* s_loaded;

    int32_t m_price = 0;
    float m_timeForBuild = 0.0f;
    float m_speed = 0.0f;
    float m_volumeForTransitionSound = 0.0f;
};

// Registers the class's creator and, once per process, its keys.
void RegisterTaxiProperties();
