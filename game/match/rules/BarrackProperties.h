#pragma once

#include <cstdint>

#include "Reflection/SerialisableObject.h"

// BarrackProperties: the "barrack" game-rule object.
// The barrack: its price, the soldiers one barrack may build per turn, and
// its build time.
//
// One field per key; the content gives every value. LoadGameRules stores the
// loaded object in the class's slot, and the static accessors read it from
// there; none may be called before the rules are loaded.
class BarrackProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(BarrackProperties)

public:
    explicit BarrackProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const BarrackProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const BarrackProperties* object) { s_loaded = object; }

    static int32_t GetBarrackPrice() { return Loaded().m_price; }
    static int32_t GetMaximumSoldiersInTurn() { return Loaded().m_maximumSoldiersInTurn; }
    static float GetBarrackTimeForBuild() { return Loaded().m_timeForBuild; }

private:
    friend void RegisterBarrackProperties();

    static const BarrackProperties& Loaded();

    static const BarrackProperties* s_loaded;

    int32_t m_price = 0;
    int32_t m_maximumSoldiersInTurn = 0;
    float m_timeForBuild = 0.0f;
};

// Registers the class's creator and, once per process, its keys.
void RegisterBarrackProperties();
