/*
 * Builds the full list of content names a match's world view needs from a single table of
 * patterns. Each WorldContentEntry gives a kind, a pattern for the object's name, an optional
 * pattern for its scope, and an expansion rule. ExpandAll walks kEntries in order and fills the
 * patterns' {0}, {1} and {2} slots from the faction, theme, building-kind or list tables. It keeps
 * only the first copy of any repeated kind, name and scope. The faction, theme and kind lookups
 * are exposed as well, each returning a fallback string for an out-of-range number.
 */
#include "game/worldview/WorldContentCatalogue.h"

#include "Core/Format.h"

#include <iterator>

namespace
{

using Kind = WorldContentKind;
using Over = WorldContentExpansion;

// The three faction arrays are parallel: one faction number indexes the scope prefix, the texture
// folder and the display name used in particle effect names. An added faction needs a slot in each
// array, in the same position.
constexpr const char* kFactionPrefixes[] = {"kangaroo", "empire", "pirates", "cartel"};
constexpr const char* kFactionFolders[] = {"Graphics/Textures/Kangaroo/", "Graphics/Textures/Empire/",
                                           "Graphics/Textures/Pirates/", "Graphics/Textures/Cartel/"};
constexpr const char* kFactionDisplayNames[] = {"Kangaroo", "Empire", "Pirates", "Kartel"};
// Theme 0 has the empty suffix, so a themed pattern such as "lighting{0}" gives "lighting",
// "lighting_snow" and "lighting_rock".
constexpr const char* kThemeSuffixes[] = {"", "_snow", "_rock"};
// Indexed by building kind minus 2, so kinds 2 to 7 map to these six names in order through
// BuildingKindName.
constexpr const char* kBuildingKinds[] = {"cannon",    "barrack", "cannonbarrack",
                                          "harvester", "walker",  "taxi"};

constexpr const char* kHighlights[] = {
    "out_of_range",
    "cannon_shot_source",
    "cannon_shot_source_check_mode",
    "unit_move_source",
    "cannon_shot_source_waiting_mode",
    "unit_move_source_waiting_mode",
    "build_target",
    "build_target_waiting_mode",
    "action_move_walker_usable",
    "action_move_walker_highlight_available",
    "action_move_walker_highlight_unavailable",
    "action_move_walker_source",
    "action_move_walker_goal",
    "action_fire_cannon_usable",
    "action_fire_cannon_highlight_available",
    "action_fire_cannon_highlight_unavailable",
    "action_fire_cannon_source",
    "action_fire_cannon_goal",
    "action_build_harvester_highlight_available",
    "action_build_harvester_highlight_unavailable",
    "action_build_harvester_range_available",
    "action_build_harvester_range_unavailable",
    "action_self_destruct_usable",
    "action_self_destruct_highlight_available",
    "action_self_destruct_highlight_unavailable",
    "action_self_destruct_damage",
    "action_build_cannon_highlight_available",
    "action_build_cannon_highlight_unavailable",
    "action_build_cannon_range_available",
    "action_build_cannon_range_unavailable",
    "action_build_ammo_usable",
    "action_build_ammo_highlight_available",
    "action_build_ammo_highlight_unavailable",
    "action_build_armory_highlight_available",
    "action_build_armory_highlight_unavailable",
    "action_build_walker_highlight_available",
    "action_build_walker_highlight_unavailable",
    "action_build_walker_usable",
    "enemy_highlight",
    "enemy_move_walker_source",
    "enemy_move_walker_goal",
    "enemy_fire_cannon_source",
    "enemy_fire_cannon_goal",
};
// Pins the length at 43, so adding or removing a highlight name fails to compile until this count
// is changed too.
static_assert(std::size(kHighlights) == 43);

constexpr const char* kIndicators[] = {
    "tile_selection",
    "tile_selection_with_walker",
    "tile_selection_with_cannon_barrack",
    "unit_move_win",
    "unit_move_lose",
    "cannon_shot_goal",
    "tile_selection_cannon_range",
    "tile_selection_waiting_mode",
    "tile_selection_with_walker_waiting_mode",
    "tile_selection_with_cannon_barrack_waiting_mode",
    "unit_move_win_waiting_mode",
    "unit_move_lose_waiting_mode",
    "cannon_shot_goal_waiting_mode",
    "tile_selection_cannon_range_waiting_mode",
};
// Likewise, the indicator list must hold exactly 14 names.
static_assert(std::size(kIndicators) == 14);

// The vegetation models the themes' vegetation configurations name.
constexpr const char* kVegetationModels[] = {"tree01", "tree02", "bush01", "rock01"};

// These paths are taken as they are through a List entry. "Graphics/Textures/World/fog.tga" is
// also produced by the theme-0 fog pattern, and Add keeps only one of the two.
constexpr const char* kSharedTextures[] = {
    "Graphics/Textures/World/fog.tga",
    "Graphics/Textures/World/emissive_off.tga",
    "Graphics/Textures/World/taxi_arrow.tga",
    "Graphics/Textures/World/taxi_arrow_emissive.tga",
    "Graphics/Textures/World/taxi_arrow_red.tga",
    "Graphics/Textures/World/taxi_arrow_red_emissive.tga",
    "Graphics/Textures/Effects/Solid_Black.tga",
    "Graphics/Textures/zwart.tga",
    "Graphics/Textures/ColourPalette444.jpg",
    "Graphics/Textures/PostEffects/noise.tga",
    "Graphics/Textures/PostEffects/vignette.tga",
};

// Each pattern takes a theme suffix in {0} and so gives three files, for example tile_layer_1.tga,
// tile_layer_1_snow.tga and tile_layer_1_rock.tga.
constexpr const char* kThemedTextures[] = {
    "Graphics/Textures/World/fog{0}.tga",
    "Graphics/Textures/World/tile_layer_1{0}.tga",
    "Graphics/Textures/World/tile_layer_2{0}.tga",
    "Graphics/Textures/World/tile_layer_specular{0}.tga",
    "Graphics/Textures/World/tile_layer_cracked_specular{0}.tga",
};

// The 20 plain and side collapses of the broken tile, and the drop impact.
constexpr const char* kSharedTileClips[] = {
    "tile_broken_collapse1_anim",
    "tile_broken_collapse2_anim",
    "tile_broken_collapse3_anim",
    "tile_broken_collapse4_anim",
    "tile_broken_collapse_ne_anim",
    "tile_broken_collapse_e_anim",
    "tile_broken_collapse_se_anim",
    "tile_broken_collapse_sw_anim",
    "tile_broken_collapse_w_anim",
    "tile_broken_collapse_nw_anim",
    "tile_broken_collapse1_asset_anim",
    "tile_broken_collapse2_asset_anim",
    "tile_broken_collapse3_asset_anim",
    "tile_broken_collapse4_asset_anim",
    "tile_broken_collapse_ne_asset_anim",
    "tile_broken_collapse_e_asset_anim",
    "tile_broken_collapse_se_asset_anim",
    "tile_broken_collapse_sw_asset_anim",
    "tile_broken_collapse_w_asset_anim",
    "tile_broken_collapse_nw_asset_anim",
    "tile_drop_impact",
};

// "camera_out" appears here as an animation and in kSingleScenes as a scene. Because the kinds
// differ, both survive the duplicate check.
constexpr const char* kSharedClips[] = {
    "camera_in",
    "camera_out",
    "camera_startgame",
    "camshake_canon_fire",
    "camshake_canon_impact",
    "camshake_collapse",
    "camshake_cracked",
    "camshake_sequenced_collapse",
    "bird_fly_anim",
};

// Fire animations turned towards the target: the pirates' buildings in four
// sectors, the kangaroos' cannon-and-barrack in three.
constexpr const char* kOrientedFireClips[] = {
    "pirates_barrack_fire_anim_20_-20",        "pirates_barrack_fire_anim_-20_-160",
    "pirates_barrack_fire_anim_160_200",       "pirates_barrack_fire_anim_20_160",
    "pirates_cannon_fire_anim_20_-20",         "pirates_cannon_fire_anim_-20_-160",
    "pirates_cannon_fire_anim_160_200",        "pirates_cannon_fire_anim_20_160",
    "pirates_cannonbarrack_fire_anim_20_-20",  "pirates_cannonbarrack_fire_anim_-20_-160",
    "pirates_cannonbarrack_fire_anim_160_200", "pirates_cannonbarrack_fire_anim_20_160",
    "kangaroo_cannonbarrack_fire_anim_-60_60", "kangaroo_cannonbarrack_fire_anim_-60_-180",
    "kangaroo_cannonbarrack_fire_anim_60_180",
};

// Each pattern is listed as its own Factions entry in kEntries, and all 17 are referenced by
// index. {0} becomes each faction prefix, so "{0}_taxi_fly_anim" gives "pirates_taxi_fly_anim"
// among others.
constexpr const char* kFactionClips[] = {
    "{0}_tile_drop",
    "{0}_tile_drop_neighbour",
    "{0}_tile_powerharvest",
    "{0}_tile_powerharvest_neighbour",
    "{0}_harvester_harvest_anim",
    "{0}_harvester_powerharvest_anim",
    "{0}_harvester_idle_anim",
    "{0}_walker_active_anim",
    "{0}_walker_idle_anim",
    "{0}_barrack_fire_anim",
    "{0}_cannon_fire_anim",
    "{0}_cannonbarrack_fire_anim",
    "{0}_taxi_fly_anim",
    "{0}_taxi_pickup_anim",
    "{0}_camshake_harvest",
    "{0}_camshake_powerharvest",
    "{0}_camshake_takeover",
};

// Scenes used once, without a faction or theme. Each one is expanded through a List entry into a
// scope of its own name.
constexpr const char* kSingleScenes[] = {"neutral_shell", "camera_out", "bird_locators", "bird_model"};

// Particle effects named without a faction.
constexpr const char* kEffectNames[] = {"Tile_Collapse", "Leaves", "EasterEgg_BirdExplosion"};

// Every Scene entry uses this one object name and varies only the scope, matching the scene name
// that VisualSceneInstances looks up.
constexpr const char* kVisualScene = "VisualSceneNode";

// Expands to a list pointer followed by its element count, the last two fields of a List entry, so
// the count cannot drift from the array.
#define WC_LIST(array) array, std::size(array)

// Entries written without a list leave list and listSize at their defaults, and only List entries
// read them. A worked case: for the FactionKinds diffuse texture, folder
// "Graphics/Textures/Kangaroo/", prefix "kangaroo" and kind "cannon" give
// "Graphics/Textures/Kangaroo/kangaroo_cannon_diffuse.tga". FactionNames entries use the display
// names, so the cartel's trail becomes "Canon_Trail_Kartel". The three themed Clouds objects share
// the single scope "Clouds".
const WorldContentEntry kEntries[] = {
    // Visual scenes, each in the scope named after its asset.
    {Kind::Scene, Over::FactionsAndNeutral, kVisualScene, "{0}_tile"},
    {Kind::Scene, Over::FactionsAndNeutral, kVisualScene, "{0}_tile_cracked"},
    {Kind::Scene, Over::FactionsAndNeutral, kVisualScene, "{0}_tile_broken"},
    {Kind::Scene, Over::Factions, kVisualScene, "{0}_cannon"},
    {Kind::Scene, Over::Factions, kVisualScene, "{0}_barrack"},
    {Kind::Scene, Over::Factions, kVisualScene, "{0}_cannonbarrack"},
    {Kind::Scene, Over::Factions, kVisualScene, "{0}_harvester"},
    {Kind::Scene, Over::Factions, kVisualScene, "{0}_walker"},
    {Kind::Scene, Over::Factions, kVisualScene, "{0}_taxi"},
    {Kind::Scene, Over::List, kVisualScene, "{0}", WC_LIST(kSingleScenes)},
    {Kind::Scene, Over::Themes, kVisualScene, "lighting{0}"},
    {Kind::Scene, Over::List, kVisualScene, "{0}", WC_LIST(kHighlights)},
    {Kind::Scene, Over::List, kVisualScene, "{0}", WC_LIST(kIndicators)},
    {Kind::Scene, Over::List, kVisualScene, "{0}", WC_LIST(kVegetationModels)},

    // Materials exported with their models, which the faction materials copy.
    {Kind::Material, Over::Factions, "cannonbarrack_shader", "{0}_cannon"},
    {Kind::Material, Over::Factions, "cannonbarrack_shader", "{0}_barrack"},
    {Kind::Material, Over::Factions, "cannonbarrack_shader", "{0}_cannonbarrack"},
    {Kind::Material, Over::None, "harvester_shader", "kangaroo_harvester"},
    {Kind::Material, Over::None, "harvester_shader", "empire_harvester"},
    {Kind::Material, Over::None, "pirates_harvester_idle_harvester_shader", "pirates_harvester"},
    {Kind::Material, Over::None, "cartel_harvester_harvester_shader", "cartel_harvester"},
    {Kind::Material, Over::None, "DrixBasicMaterial2", "kangaroo_walker"},
    {Kind::Material, Over::None, "walker_DrixBasicMaterial1", "empire_walker"},
    {Kind::Material, Over::None, "DrixBasicMaterial4", "pirates_walker"},
    {Kind::Material, Over::None, "DrixBasicMaterial3", "cartel_walker"},
    {Kind::Material, Over::None, "DrixBasicMaterial5", "neutral_tile"},
    {Kind::Material, Over::None, "DrixBasicMaterial5", "neutral_tile_cracked"},

    // Textures, named by their paths.
    {Kind::Texture, Over::List, "{0}", nullptr, WC_LIST(kSharedTextures)},
    {Kind::Texture, Over::FactionKinds, "{0}{1}_{2}_diffuse.tga", nullptr},
    {Kind::Texture, Over::FactionKinds, "{0}{1}_{2}_emissive.tga", nullptr},
    {Kind::Texture, Over::FactionKinds, "{0}{1}_{2}_inactive.tga", nullptr},
    {Kind::Texture, Over::Themes, kThemedTextures[0], nullptr},
    {Kind::Texture, Over::Themes, kThemedTextures[1], nullptr},
    {Kind::Texture, Over::Themes, kThemedTextures[2], nullptr},
    {Kind::Texture, Over::Themes, kThemedTextures[3], nullptr},
    {Kind::Texture, Over::Themes, kThemedTextures[4], nullptr},

    // Clips: the day clocks, camera moves and shakes, tile, building, soldier,
    // taxi and bird animations.
    {Kind::Animation, Over::Themes, "lighting{0}", nullptr},
    {Kind::Animation, Over::List, "{0}", nullptr, WC_LIST(kSharedClips)},
    {Kind::Animation, Over::List, "{0}", nullptr, WC_LIST(kSharedTileClips)},
    {Kind::Animation, Over::List, "{0}", nullptr, WC_LIST(kOrientedFireClips)},
    {Kind::Animation, Over::Factions, kFactionClips[0], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[1], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[2], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[3], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[4], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[5], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[6], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[7], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[8], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[9], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[10], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[11], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[12], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[13], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[14], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[15], nullptr},
    {Kind::Animation, Over::Factions, kFactionClips[16], nullptr},

    // The themes' configuration objects (content/objects/world).
    {Kind::Serialisable, Over::Themes, "PostProcessSettings{0}", nullptr},
    {Kind::Serialisable, Over::Themes, "vegetation{0}", nullptr},

    // The particle effects (content/particles).
    {Kind::Serialisable, Over::Themes, "Clouds{0}", "Clouds"},
    {Kind::Serialisable, Over::None, "Move_Walker_Trail", "Move_Walker_Trail"},
    {Kind::Serialisable, Over::List, "{0}", "{0}", WC_LIST(kEffectNames)},
    {Kind::Serialisable, Over::FactionNames, "Canon_Trail_{0}", "Canon_Trail_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Canon_Hit_{0}", "Canon_Hit_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Canon_Fire_{0}", "Canon_Fire_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Canon_FireDirection_{0}", "Canon_FireDirection_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Taxi_Trail_{0}", "Taxi_Trail_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Taxi_Pickup_{0}", "Taxi_Pickup_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Taxi_Dropoff_{0}", "Taxi_Dropoff_{0}"},
    {Kind::Serialisable, Over::FactionNames, "TileTakeover_{0}", "TileTakeover_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Tile_Drop_{0}", "Tile_Drop_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Tile_Drop_Powerharvest_{0}", "Tile_Drop_Powerharvest_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Tile_Drop_Broken_{0}", "Tile_Drop_Broken_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Build_Cannonbarrack_{0}", "Build_Cannonbarrack_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Build_Harvester_{0}", "Build_Harvester_{0}"},
    {Kind::Serialisable, Over::FactionNames, "Build_Walker_{0}", "Build_Walker_{0}"},
};

#undef WC_LIST

// Fills {0}, {1} and {2} of the pattern with a, b and c, in that order, and copies the formatted
// text into a String.
String Expand(const char* pattern, const char* a, const char* b, const char* c)
{
    Format text(pattern);
    text << a << b << c;
    return String(text.CStr());
}

// A null scope pattern gives an empty scope, so textures and clips, which have no scope, are
// compared on kind and name alone. The duplicate search is linear over everything added so far, so
// the first entry to produce a name wins and the output keeps table order.
void Add(Vector<WorldContentName>& out, const WorldContentEntry& entry, const char* a, const char* b = "",
         const char* c = "")
{
    WorldContentName name{entry.kind, Expand(entry.name, a, b, c),
                          entry.scope != nullptr ? Expand(entry.scope, a, b, c) : String()};
    for (const WorldContentName& known : out)
    {
        if (known.kind == name.kind && known.name == name.name && known.scope == name.scope)
            return;
    }
    out.PushBack(static_cast<WorldContentName&&>(name));
}

} // namespace

namespace WorldContentCatalogue
{

const char* FactionPrefix(uint32_t faction)
{
    // An out-of-range faction gives an empty prefix. ExpandAll never passes one here, and writes
    // "neutral" itself for its neutral pass.
    return faction < kFactionCount ? kFactionPrefixes[faction] : "";
}

const char* FactionDisplayName(uint32_t faction)
{
    // Unlike the prefix, an out-of-range faction gets the display name "Neutral" rather than an
    // empty string.
    return faction < kFactionCount ? kFactionDisplayNames[faction] : "Neutral";
}

const char* FactionTextureFolder(uint32_t faction)
{
    return faction < kFactionCount ? kFactionFolders[faction] : "";
}

const char* ThemeSuffix(uint32_t theme)
{
    // Out-of-range themes get the empty suffix, the same as theme 0.
    return theme < kThemeCount ? kThemeSuffixes[theme] : "";
}

const char* BuildingKindName(uint32_t kind)
{
    // Kind 2 gives "cannon" and 7 gives "taxi"; 0, 1 and anything above 7 give an empty string.
    return kind >= 2 && kind <= 7 ? kBuildingKinds[kind - 2] : "";
}

// The count is written through the reference, and the returned pointer is to a namespace-scope
// array, so it stays valid for the whole run.
const char* const* HighlightNames(size_t& count)
{
    count = std::size(kHighlights);
    return kHighlights;
}

const char* const* IndicatorNames(size_t& count)
{
    count = std::size(kIndicators);
    return kIndicators;
}

const WorldContentEntry* Entries(size_t& count)
{
    count = std::size(kEntries);
    return kEntries;
}

Vector<WorldContentName> ExpandAll()
{
    Vector<WorldContentName> out;
    // Entries are processed in table order, and within each entry in faction, theme, kind or list
    // order; together these fix the output order.
    for (const WorldContentEntry& entry : kEntries)
    {
        switch (entry.expansion)
        {
        case Over::None:
            // A pattern with no slot is given an empty string, so it yields its literal name once.
            Add(out, entry, "");
            break;
        case Over::Factions:
            for (uint32_t f = 0; f < kFactionCount; ++f)
                Add(out, entry, FactionPrefix(f), FactionTextureFolder(f));
            break;
        case Over::FactionsAndNeutral:
            // Runs one step past the factions: the last pass fills {0} with "neutral", so
            // "{0}_tile" also gives "neutral_tile".
            for (uint32_t f = 0; f <= kFactionCount; ++f)
                Add(out, entry, f < kFactionCount ? FactionPrefix(f) : "neutral");
            break;
        case Over::Themes:
            for (uint32_t t = 0; t < kThemeCount; ++t)
                Add(out, entry, ThemeSuffix(t));
            break;
        case Over::FactionKinds:
            for (uint32_t f = 0; f < kFactionCount; ++f)
                for (uint32_t k = 2; k <= 7; ++k)
                    Add(out, entry, FactionTextureFolder(f), FactionPrefix(f), BuildingKindName(k));
            break;
        case Over::FactionNames:
            for (uint32_t f = 0; f < kFactionCount; ++f)
                Add(out, entry, FactionDisplayName(f));
            break;
        case Over::List:
            // Each list string fills {0}. The lists here hold whole names, so their patterns are
            // just "{0}".
            for (size_t i = 0; i < entry.listSize; ++i)
                Add(out, entry, entry.list[i]);
            break;
        }
    }
    return out;
}

} // namespace WorldContentCatalogue
