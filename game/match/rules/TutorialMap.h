#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/match/rules/LevelMapProperties.h"

// TutorialMap: the "tutorial_map" content object, one scripted tutorial level:
// the level map, each seat's faction (0-3), the visual theme (0-2) and the
// start of the day-night cycle. The seat whose faction is 0 is the person's
// (the last such seat); the others are beginner computer players.
//
// Fields: faction assignments, theme, offset, level; the keys are registered
// level first. Theme and factions clamp as in CampaignMap.
class TutorialMap : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(TutorialMap)

public:
    static constexpr uint32_t kMaxFaction = 3;
    static constexpr uint32_t kMaxVisualTheme = 2;

    explicit TutorialMap(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope* scope) override;

    LevelMapProperties* GetLevel() const { return m_level; }
    uint32_t GetVisualTheme() const { return m_visualTheme; }
    float GetDayNightCycleOffset() const { return m_dayNightCycleOffset; }

    // Per seat; a seat beyond the array gives 0. Loading the tables makes sure
    // every seat of the level has a value.
    uint32_t GetFactionAssignment(uint32_t seat) const;
    uint32_t GetFactionAssignmentCount() const { return static_cast<uint32_t>(m_factionAssignments.Size()); }

    // Stores min(theme, 2), comparing unsigned.
    void SetVisualTheme(int32_t theme);

private:
    friend void RegisterTutorialMap();
    template <class Map> friend void RegisterLevelMapKeys(void (*ownKeys)(TypeDescriptor* type));

    int32_t GetVisualThemeKey() const { return static_cast<int32_t>(m_visualTheme); }

    Vector<int32_t> m_factionAssignments;
    uint32_t m_visualTheme = 0;
    float m_dayNightCycleOffset = 0.0f;
    LevelMapProperties* m_level = nullptr;
};

// Registers the class's creator and, once per process, its keys.
void RegisterTutorialMap();
