/*
 * Defines the "tutorial_map" object: after loading it clamps faction values, answers per-seat
 * queries, clamps the theme, and registers the level-map keys once.
 */
#include "game/match/rules/TutorialMap.h"

#include "Reflection/ClassRegistry.h"
#include "game/match/rules/LevelMapKeys.h"
#include "game/match/rules/SeatValues.h"

DRIX_DEFINE_REFLECTED_TYPE(TutorialMap, SerialisableObject, "tutorial_map")

void TutorialMap::OnLoaded(SerialisableScope*)
{
    // Runs after the keys are read, so every faction value from content is limited by kMaxFaction,
    // 3.
    ClampSeatValues(m_factionAssignments, kMaxFaction);
}

uint32_t TutorialMap::GetFactionAssignment(uint32_t seat) const
{
    return SeatValue(m_factionAssignments, seat);
}

void TutorialMap::SetVisualTheme(int32_t theme)
{
    m_visualTheme = ClampUnsigned(theme, kMaxVisualTheme);
}

void RegisterTutorialMap()
{
    RegisterClassCreator<TutorialMap>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    // Passes nullptr for ownKeys; the key list comes from RegisterLevelMapKeys.
    RegisterLevelMapKeys<TutorialMap>(nullptr);
}
