#pragma once

#include <cstdint>

#include "Reflection/SerialisableObject.h"

// CannonProperties: the "cannon" game-rule object.
// The cannon and its shells: range, prices, build times, shell limits, the
// frames of the firing animation and the soldiers a shell kills.
//
// One field per key; the content gives every value. LoadGameRules stores the
// loaded object in the class's slot, and the static accessors read it from
// there; none may be called before the rules are loaded.
//
// The fields start with the ranges and both prices; the keys are registered
// in their own order (see RegisterCannonProperties).
class CannonProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(CannonProperties)

public:
    explicit CannonProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const CannonProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const CannonProperties* object) { s_loaded = object; }

    static int32_t GetCannonMinimumRange() { return Loaded().m_minimumRange; }
    static int32_t GetCannonMaximumRange() { return Loaded().m_maximumRange; }
    static int32_t GetCannonPrice() { return Loaded().m_price; }
    static float GetCannonTimeForBuild() { return Loaded().m_timeForBuild; }
    static float GetTimeForBuildShell() { return Loaded().m_timeForBuildShell; }
    static int32_t GetShellPrice() { return Loaded().m_shellPrice; }
    static float GetShellSpeed() { return Loaded().m_shellSpeed; }
    static int32_t GetMaximumShells() { return Loaded().m_maximumShells; }
    static int32_t GetMaximumShellsInTurn() { return Loaded().m_maximumShellsInTurn; }
    static float GetTurretAngleDelta() { return Loaded().m_turretAngleDelta; }
    static float GetTurretReturnBeginFrame() { return Loaded().m_turretReturnBeginFrame; }
    static float GetBarrelAimBeginFrame() { return Loaded().m_barrelAimBeginFrame; }
    static float GetBarrelAimEndFrame() { return Loaded().m_barrelAimEndFrame; }
    static float GetBarrelReturnBeginFrame() { return Loaded().m_barrelReturnBeginFrame; }
    static float GetBarrelReturnEndFrame() { return Loaded().m_barrelReturnEndFrame; }
    static float GetFireBeginFrame() { return Loaded().m_fireBeginFrame; }
    static float GetPiratesSpecialCaseOrientationDisplacement()
    {
        return Loaded().m_piratesSpecialCaseOrientationDisplacement;
    }
    static int32_t GetSoldiersKilledPerShell() { return Loaded().m_soldiersKilledPerShell; }

private:
    friend void RegisterCannonProperties();

    static const CannonProperties& Loaded();

    static const CannonProperties* s_loaded;

    int32_t m_minimumRange = 0;
    int32_t m_maximumRange = 0;
    int32_t m_price = 0;
    int32_t m_shellPrice = 0;
    float m_timeForBuild = 0.0f;
    float m_timeForBuildShell = 0.0f;
    float m_shellSpeed = 0.0f;
    int32_t m_maximumShells = 0;
    int32_t m_maximumShellsInTurn = 0;
    float m_turretAngleDelta = 0.0f;
    float m_turretReturnBeginFrame = 0.0f;
    float m_barrelAimBeginFrame = 0.0f;
    float m_barrelAimEndFrame = 0.0f;
    float m_barrelReturnBeginFrame = 0.0f;
    float m_barrelReturnEndFrame = 0.0f;
    float m_fireBeginFrame = 0.0f;
    float m_piratesSpecialCaseOrientationDisplacement = 0.0f;
    int32_t m_soldiersKilledPerShell = 0;
};

// Registers the class's creator and, once per process, its keys.
void RegisterCannonProperties();
