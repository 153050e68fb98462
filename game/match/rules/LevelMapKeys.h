#pragma once

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ObjectProperty.h"
#include "Reflection/ScalarProperty.h"
#include "Reflection/TypeDescriptor.h"

// Registers the keys that the campaign and tutorial maps share, in key order
// around the map's own keys: "level", "visual_theme",
// "day_night_cycle_offset", then whatever ownKeys adds (may be null), then
// "faction_assignments". Map befriends this function for its fields.
template <class Map> void RegisterLevelMapKeys(void (*ownKeys)(TypeDescriptor* type))
{
    TypeDescriptor* type = Map::StaticType();
    type->AddProperty(MakeObjectFieldProperty<&Map::m_level>(MakeStringId("level").GetValue()));
    type->AddProperty(MakeScalarProperty<&Map::GetVisualThemeKey, &Map::SetVisualTheme>(
        MakeStringId("visual_theme").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&Map::m_dayNightCycleOffset>(MakeStringId("day_night_cycle_offset").GetValue()));
    if (ownKeys != nullptr)
        ownKeys(type);
    type->AddProperty(
        MakeArrayProperty<&Map::m_factionAssignments>(MakeStringId("faction_assignments").GetValue()));
}
