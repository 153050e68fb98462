#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/match/rules/LevelMapProperties.h"

// LevelsInfo: the "levels_info" content object, the table of every level map.
// A level's index is its position here; when the content has loaded, each map
// is told its index.
class LevelsInfo : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(LevelsInfo)

public:
    explicit LevelsInfo(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope* scope) override;

    const Vector<LevelMapProperties*>& GetLevels() const { return m_levels; }

    // The slot of the loaded table (not owned).
    static const LevelsInfo* GetLoaded() { return s_loaded; }
    static void SetLoaded(const LevelsInfo* table) { s_loaded = table; }

private:
    friend void RegisterLevelsInfo();

    static const LevelsInfo* s_loaded;

    Vector<LevelMapProperties*> m_levels;
};

// Registers the class's creator and, once per process, its key.
void RegisterLevelsInfo();
