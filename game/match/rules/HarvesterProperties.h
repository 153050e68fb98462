#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"

// HarvesterProperties: the "harvester" game-rule object.
// The harvester: its price and build time, and the frames of the factions'
// manual-harvest animations.
//
// One field per key; the content gives every value. LoadGameRules stores the
// loaded object in the class's slot, and the static accessors read it from
// there; none may be called before the rules are loaded.
class HarvesterProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(HarvesterProperties)

public:
    explicit HarvesterProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const HarvesterProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const HarvesterProperties* object) { s_loaded = object; }

    static int32_t GetHarvesterPrice() { return Loaded().m_price; }
    static float GetHarvesterTimeForBuild() { return Loaded().m_timeForBuild; }
    static float GetCartelManualHarvestTileDropBeginFrame()
    {
        return Loaded().m_cartelManualHarvestTileDropBeginFrame;
    }
    static float GetCartelManualHarvestTileDropEndFrame()
    {
        return Loaded().m_cartelManualHarvestTileDropEndFrame;
    }
    static float GetEmpireManualHarvestFirstTileDropBeginFrame()
    {
        return Loaded().m_empireManualHarvestFirstTileDropBeginFrame;
    }
    static float GetEmpireManualHarvestFirstTileDropEndFrame()
    {
        return Loaded().m_empireManualHarvestFirstTileDropEndFrame;
    }
    static float GetEmpireManualHarvestSecondTileDropBeginFrame()
    {
        return Loaded().m_empireManualHarvestSecondTileDropBeginFrame;
    }
    static float GetEmpireManualHarvestSecondTileDropEndFrame()
    {
        return Loaded().m_empireManualHarvestSecondTileDropEndFrame;
    }
    static float GetKangarooManualHarvestTileDropBeginFrame()
    {
        return Loaded().m_kangarooManualHarvestTileDropBeginFrame;
    }
    static float GetKangarooManualHarvestTileDropEndFrame()
    {
        return Loaded().m_kangarooManualHarvestTileDropEndFrame;
    }
    static float GetPiratesManualHarvestTileDropBeginFrame()
    {
        return Loaded().m_piratesManualHarvestTileDropBeginFrame;
    }
    static float GetPiratesManualHarvestTileDropEndFrame()
    {
        return Loaded().m_piratesManualHarvestTileDropEndFrame;
    }
    static float GetManualHarvestFps() { return Loaded().m_manualHarvestFps; }
    static float GetManualHarvestDropNeighboursWaitTime()
    {
        return Loaded().m_manualHarvestDropNeighboursWaitTime;
    }
    static const Vector<float>& GetManualHarvestYield() { return Loaded().m_manualHarvestYield; }

private:
    friend void RegisterHarvesterProperties();

    static const HarvesterProperties& Loaded();

    static const HarvesterProperties* s_loaded;

    int32_t m_price = 0;
    float m_timeForBuild = 0.0f;
    float m_cartelManualHarvestTileDropBeginFrame = 0.0f;
    float m_cartelManualHarvestTileDropEndFrame = 0.0f;
    float m_empireManualHarvestFirstTileDropBeginFrame = 0.0f;
    float m_empireManualHarvestFirstTileDropEndFrame = 0.0f;
    float m_empireManualHarvestSecondTileDropBeginFrame = 0.0f;
    float m_empireManualHarvestSecondTileDropEndFrame = 0.0f;
    float m_kangarooManualHarvestTileDropBeginFrame = 0.0f;
    float m_kangarooManualHarvestTileDropEndFrame = 0.0f;
    float m_piratesManualHarvestTileDropBeginFrame = 0.0f;
    float m_piratesManualHarvestTileDropEndFrame = 0.0f;
    float m_manualHarvestFps = 0.0f;
    float m_manualHarvestDropNeighboursWaitTime = 0.0f;
    Vector<float> m_manualHarvestYield;
};

// Registers the class's creator and, once per process, its keys.
void RegisterHarvesterProperties();
