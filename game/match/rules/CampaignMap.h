#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/match/rules/LevelMapProperties.h"

// CampaignMap: the "campaign_map" content object, one entry of the campaign:
// the level map played, per seat who plays it (0-2 computer player of that
// difficulty, 3 the person) and its faction (0-3), the visual theme (0-2), the
// start of the day-night cycle and the points that unlock the map.
//
// Fields: the two per-seat arrays first, then theme, offset, points and level;
// the keys are registered level first (see RegisterLevelMapKeys). The arrays
// hold the content's integers; a theme above 2 is stored as 2, and once the
// content has loaded every seat value above 3 becomes 3 (both compared
// unsigned, so negative values clamp too).
class CampaignMap : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(CampaignMap)

public:
    static constexpr uint32_t kPersonSeat = 3;
    static constexpr uint32_t kMaxFaction = 3;
    static constexpr uint32_t kMaxVisualTheme = 2;

    explicit CampaignMap(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope* scope) override;

    LevelMapProperties* GetLevel() const { return m_level; }
    uint32_t GetVisualTheme() const { return m_visualTheme; }
    float GetDayNightCycleOffset() const { return m_dayNightCycleOffset; }
    int32_t GetEmoPointsRequired() const { return m_emoPointsRequired; }

    // Per seat; a seat beyond the array gives 0. Loading the tables makes sure
    // every seat of the level has a value.
    uint32_t GetFactionPlayerType(uint32_t seat) const;
    uint32_t GetFactionAssignment(uint32_t seat) const;
    uint32_t GetFactionPlayerTypeCount() const { return static_cast<uint32_t>(m_factionPlayerTypes.Size()); }
    uint32_t GetFactionAssignmentCount() const { return static_cast<uint32_t>(m_factionAssignments.Size()); }

    // Stores min(theme, 2), comparing unsigned.
    void SetVisualTheme(int32_t theme);

private:
    friend void RegisterCampaignMap();
    template <class Map> friend void RegisterLevelMapKeys(void (*ownKeys)(TypeDescriptor* type));

    int32_t GetVisualThemeKey() const { return static_cast<int32_t>(m_visualTheme); }

    Vector<int32_t> m_factionPlayerTypes;
    Vector<int32_t> m_factionAssignments;
    uint32_t m_visualTheme = 0;
    float m_dayNightCycleOffset = 0.0f;
    int32_t m_emoPointsRequired = 0;
    LevelMapProperties* m_level = nullptr;
};

// Registers the class's creator and, once per process, its keys.
void RegisterCampaignMap();
