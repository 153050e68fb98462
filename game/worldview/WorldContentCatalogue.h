#pragma once

#include "Core/String.h"
#include "Core/Vector.h"

#include <cstddef>
#include <cstdint>

// Every name the world view and the start-up fetch from the content package,
// as patterns expanded over the factions, the visual themes, the building
// kinds or a list of names. Start-up and world-view code take their names from
// here; the content compiler's tests check the built package against it.

// The record kind a name is looked up in.
enum class WorldContentKind : uint8_t
{
    Scene,        // a visual scene, always named "VisualSceneNode", in the asset's scope
    Texture,      // scope 0, named by its full path
    Material,     // a material exported with a model, in the model's scope
    Animation,    // a clip, in scope 0
    Serialisable, // a configuration object, in scope 0
};

// What a pattern is expanded over; the Format arguments each gives.
enum class WorldContentExpansion : uint8_t
{
    None,               // the pattern as it stands
    Factions,           // {0} faction prefix, {1} faction texture folder; factions 0 to 3
    FactionsAndNeutral, // {0} faction prefix or "neutral"
    Themes,             // {0} theme suffix: "", "_snow", "_rock"
    FactionKinds,       // {0} texture folder, {1} faction prefix, {2} building kind word (kinds 2 to 7)
    FactionNames,       // {0} faction display name ("Kangaroo", "Empire", "Pirates", "Kartel")
    List,               // {0} each name of the entry's list
};

struct WorldContentEntry
{
    WorldContentKind kind;
    WorldContentExpansion expansion;
    const char* name;  // pattern of the resource name
    const char* scope; // pattern of the scope name; nullptr: scope 0
    const char* const* list = nullptr;
    size_t listSize = 0;
};

// One expanded name: the resource, its kind and its scope (empty: scope 0).
struct WorldContentName
{
    WorldContentKind kind;
    String name;
    String scope;
};

namespace WorldContentCatalogue
{
constexpr uint32_t kFactionCount = 4;
constexpr uint32_t kThemeCount = 3;

// The faction asset prefix ("kangaroo", "empire", "pirates", "cartel"), its
// texture folder, its display name in effect names ("Neutral" for no
// faction), and the theme suffix; an index out of range gives "".
const char* FactionPrefix(uint32_t faction);
const char* FactionDisplayName(uint32_t faction);
const char* FactionTextureFolder(uint32_t faction);
const char* ThemeSuffix(uint32_t theme);
// The building kind word of kinds 2 to 7 ("cannon" ... "taxi"), else "".
const char* BuildingKindName(uint32_t kind);

// The 43 tile highlight overlays in state order, and the 14 focus indicator
// models (seven variants, each also in its waiting look).
const char* const* HighlightNames(size_t& count);
const char* const* IndicatorNames(size_t& count);

// The catalogue's entries, unexpanded.
const WorldContentEntry* Entries(size_t& count);

// Every entry expanded; a name listed by two entries appears once.
Vector<WorldContentName> ExpandAll();
} // namespace WorldContentCatalogue
