#include "game/match/rules/TutorialMap.h"

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectProperty.h"
#include "Reflection/ScalarProperty.h"
#include "game/match/rules/SeatValues.h"

DRIX_DEFINE_REFLECTED_TYPE(TutorialMap, SerialisableObject, "tutorial_map")

void TutorialMap::OnLoaded(SerialisableScope*)
{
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

    using Map = TutorialMap;
    TypeDescriptor* type = Map::StaticType();
    type->AddProperty(MakeObjectFieldProperty<&Map::m_level>(MakeStringId("level").GetValue()));
    type->AddProperty(MakeScalarProperty<&Map::GetVisualThemeKey, &Map::SetVisualTheme>(
        MakeStringId("visual_theme").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&Map::m_dayNightCycleOffset>(MakeStringId("day_night_cycle_offset").GetValue()));
    type->AddProperty(
        MakeArrayProperty<&Map::m_factionAssignments>(MakeStringId("faction_assignments").GetValue()));
}
