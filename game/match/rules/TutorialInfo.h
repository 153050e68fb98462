#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/match/rules/TutorialMap.h"

// TutorialInfo: the "tutorial_info" content object, the ordered list of tutorial
// maps; a map's position is its tutorial index.
class TutorialInfo : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(TutorialInfo)

public:
    explicit TutorialInfo(uint64_t id) : SerialisableObject(id) {}

    const Vector<TutorialMap*>& GetTutorialMaps() const { return m_tutorialMaps; }

    // The slot of the loaded table (not owned).
    static const TutorialInfo* GetLoaded() { return s_loaded; }
    static void SetLoaded(const TutorialInfo* table) { s_loaded = table; }

private:
    friend void RegisterTutorialInfo();

    static const TutorialInfo* s_loaded;

    Vector<TutorialMap*> m_tutorialMaps;
};

// Registers the class's creator and, once per process, its key.
void RegisterTutorialInfo();
