#include "game/match/rules/CampaignMap.h"

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"
#include "game/match/rules/LevelMapKeys.h"
#include "game/match/rules/SeatValues.h"

// Defines the reflected "campaign_map" type. OnLoaded clamps the per-seat arrays after the content
// is read, the seat accessors read them through SeatValue, and the visual theme is clamped on
// every set. Registration passes the map's own keys to RegisterLevelMapKeys as a callback.
DRIX_DEFINE_REFLECTED_TYPE(CampaignMap, SerialisableObject, "campaign_map")

void CampaignMap::OnLoaded(SerialisableScope*)
{
    // Clamping runs after loading, so the per-seat getters only see values limited to kMaxFaction
    // and kPersonSeat.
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
    // Every stored theme goes through ClampUnsigned with kMaxVisualTheme as the limit.
    m_visualTheme = ClampUnsigned(theme, kMaxVisualTheme);
}

void RegisterCampaignMap()
{
    RegisterClassCreator<CampaignMap>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    RegisterLevelMapKeys<CampaignMap>(
        [](TypeDescriptor* type)
        {
            type->AddProperty(MakeFieldProperty<&CampaignMap::m_emoPointsRequired>(
                MakeStringId("emo_points_required").GetValue()));
            type->AddProperty(MakeArrayProperty<&CampaignMap::m_factionPlayerTypes>(
                MakeStringId("faction_player_types").GetValue()));
        });
}
