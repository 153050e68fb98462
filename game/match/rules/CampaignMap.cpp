#include "game/match/rules/CampaignMap.h"

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectProperty.h"
#include "Reflection/ScalarProperty.h"
#include "game/match/rules/SeatValues.h"

DRIX_DEFINE_REFLECTED_TYPE(CampaignMap, SerialisableObject, "campaign_map")

void CampaignMap::OnLoaded(SerialisableScope*)
{
    ClampSeatValues(m_factionAssignments, kMaxFaction);
    ClampSeatValues(m_factionPlayerTypes, kPersonSeat);
}

uint32_t CampaignMap::GetFactionPlayerType(uint32_t seat) const
{
    return SeatValue(m_factionPlayerTypes, seat);
}

uint32_t CampaignMap::GetFactionAssignment(uint32_t seat) const
{
    return SeatValue(m_factionAssignments, seat);
}

void CampaignMap::SetVisualTheme(int32_t theme)
{
    m_visualTheme = ClampUnsigned(theme, kMaxVisualTheme);
}

void RegisterCampaignMap()
{
    RegisterClassCreator<CampaignMap>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    using Map = CampaignMap;
    TypeDescriptor* type = Map::StaticType();
    type->AddProperty(MakeObjectFieldProperty<&Map::m_level>(MakeStringId("level").GetValue()));
    type->AddProperty(MakeScalarProperty<&Map::GetVisualThemeKey, &Map::SetVisualTheme>(
        MakeStringId("visual_theme").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&Map::m_dayNightCycleOffset>(MakeStringId("day_night_cycle_offset").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&Map::m_emoPointsRequired>(MakeStringId("emo_points_required").GetValue()));
    type->AddProperty(
        MakeArrayProperty<&Map::m_factionPlayerTypes>(MakeStringId("faction_player_types").GetValue()));
    type->AddProperty(
        MakeArrayProperty<&Map::m_factionAssignments>(MakeStringId("faction_assignments").GetValue()));
}
