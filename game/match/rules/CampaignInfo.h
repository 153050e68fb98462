#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/match/rules/CampaignMap.h"

// CampaignInfo: the "campaign_info" content object, the ordered list of campaign
// maps; a map's position is its campaign index.
class CampaignInfo : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(CampaignInfo)

public:
    explicit CampaignInfo(uint64_t id) : SerialisableObject(id) {}

    const Vector<CampaignMap*>& GetCampaignMaps() const { return m_campaignMaps; }

    // The slot of the loaded table (not owned).
    static const CampaignInfo* GetLoaded() { return s_loaded; }
    static void SetLoaded(const CampaignInfo* table) { s_loaded = table; }

private:
    friend void RegisterCampaignInfo();

    static const CampaignInfo* s_loaded;

    Vector<CampaignMap*> m_campaignMaps;
};

// Registers the class's creator and, once per process, its key.
void RegisterCampaignInfo();
