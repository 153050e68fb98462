#include "game/match/rules/CampaignInfo.h"

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"

// Defines the reflected "campaign_info" type and registers its single key, the object array of
// campaign maps, once per process.
DRIX_DEFINE_REFLECTED_TYPE(CampaignInfo, SerialisableObject, "campaign_info")

const CampaignInfo* CampaignInfo::s_loaded = nullptr;

void RegisterCampaignInfo()
{
    RegisterClassCreator<CampaignInfo>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    CampaignInfo::StaticType()->AddProperty(
        MakeObjectArrayProperty<&CampaignInfo::m_campaignMaps>(MakeStringId("campaign_maps").GetValue()));
}
