/*
 * Checks the world content catalogue, which expands name patterns into (kind, name, scope) entries
 * that the content loader fetches. One test looks for sample names of each kind, and another
 * checks that no name keeps a '{' placeholder, is empty or repeats, and that its scope fits its
 * kind. A third counts whole families and the sizes of the highlight and indicator lists. It also
 * probes the faction, theme and building lookups just past the indices they answer. Expanded()
 * turns the expansion into a set of tuples, used both for lookup and to detect duplicates.
 */
#include "game/worldview/WorldContentCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace
{

using Key = std::tuple<WorldContentKind, std::string, std::string>;

// std::set drops repeated tuples, so its size falls below the raw expansion's size exactly when an
// entry is listed twice. An empty scope becomes "" through CStr.
std::set<Key> Expanded()
{
    std::set<Key> keys;
    for (const WorldContentName& entry : WorldContentCatalogue::ExpandAll())
        keys.insert({entry.kind, entry.name.CStr(), entry.scope.CStr()});
    return keys;
}

// Names as the world view and start-up build them, each found expanded with
// its kind and scope.
TEST(WorldContentCatalogueTest, PatternsExpandToTheFetchedNames)
{
    // Textures and animations carry an empty scope, while scenes and materials carry their asset's
    // name. Serialisables appear here both with an empty scope and with a scope equal to their
    // name.
    const Key expected[] = {
        {WorldContentKind::Scene, "VisualSceneNode", "neutral_tile_cracked"},
        {WorldContentKind::Scene, "VisualSceneNode", "neutral_tile_broken"},
        {WorldContentKind::Scene, "VisualSceneNode", "cartel_cannonbarrack"},
        {WorldContentKind::Scene, "VisualSceneNode", "pirates_taxi"},
        {WorldContentKind::Scene, "VisualSceneNode", "lighting_snow"},
        {WorldContentKind::Scene, "VisualSceneNode", "camera_out"},
        {WorldContentKind::Scene, "VisualSceneNode", "enemy_fire_cannon_goal"},
        {WorldContentKind::Scene, "VisualSceneNode", "unit_move_lose_waiting_mode"},
        {WorldContentKind::Scene, "VisualSceneNode", "tree01"},
        {WorldContentKind::Material, "cannonbarrack_shader", "empire_barrack"},
        {WorldContentKind::Material, "pirates_harvester_idle_harvester_shader", "pirates_harvester"},
        {WorldContentKind::Material, "walker_DrixBasicMaterial1", "empire_walker"},
        {WorldContentKind::Material, "DrixBasicMaterial5", "neutral_tile_cracked"},
        {WorldContentKind::Texture, "Graphics/Textures/Empire/empire_cannon_inactive.tga", ""},
        {WorldContentKind::Texture, "Graphics/Textures/Cartel/cartel_taxi_emissive.tga", ""},
        {WorldContentKind::Texture, "Graphics/Textures/World/fog_rock.tga", ""},
        {WorldContentKind::Texture, "Graphics/Textures/World/tile_layer_cracked_specular_snow.tga", ""},
        {WorldContentKind::Texture, "Graphics/Textures/ColourPalette444.jpg", ""},
        {WorldContentKind::Animation, "lighting", ""},
        {WorldContentKind::Animation, "kangaroo_cannonbarrack_fire_anim_-60_-180", ""},
        {WorldContentKind::Animation, "pirates_cannon_fire_anim_20_-20", ""},
        {WorldContentKind::Animation, "cartel_tile_powerharvest_neighbour", ""},
        {WorldContentKind::Animation, "empire_camshake_takeover", ""},
        {WorldContentKind::Animation, "tile_broken_collapse_nw_asset_anim", ""},
        {WorldContentKind::Serialisable, "PostProcessSettings_rock", ""},
        {WorldContentKind::Serialisable, "Canon_Trail_Kartel", "Canon_Trail_Kartel"},
    };
    const std::set<Key> keys = Expanded();
    // Each expected tuple must appear once, with its kind and scope exactly as listed.
    for (const Key& key : expected)
        EXPECT_EQ(keys.count(key), 1u) << std::get<1>(key) << " in \"" << std::get<2>(key) << "\"";
}

// Every name is whole, listed once, and in the scope its kind lies in.
TEST(WorldContentCatalogueTest, NamesAreWholeUniqueAndScopedByKind)
{
    const Vector<WorldContentName> names = WorldContentCatalogue::ExpandAll();
    // Equal sizes mean no (kind, name, scope) tuple occurs twice in the expansion.
    EXPECT_EQ(Expanded().size(), names.Size());
    for (const WorldContentName& entry : names)
    {
        const std::string name = entry.name.CStr();
        // A leftover '{' would mean a pattern placeholder that was never filled in.
        EXPECT_EQ(name.find('{'), std::string::npos) << name;
        EXPECT_FALSE(name.empty());
        // Serialisable falls in neither group, so its scope is checked by neither rule.
        const bool ownScope =
            entry.kind == WorldContentKind::Scene || entry.kind == WorldContentKind::Material;
        const bool scopeZero =
            entry.kind == WorldContentKind::Texture || entry.kind == WorldContentKind::Animation;
        EXPECT_TRUE(!ownScope || !entry.scope.IsEmpty()) << name << " lies in its asset's scope";
        EXPECT_TRUE(!scopeZero || entry.scope.IsEmpty()) << name << " lies in scope 0";
    }
}

// The families counted: overlays, the tile animations (20 shared collapses,
// the drop impact, four drops and two harvester clips per faction), and the
// three looks of six building kinds per faction.
TEST(WorldContentCatalogueTest, FamiliesHaveTheirSizes)
{
    size_t count = 0;
    // Only the out-parameter is read here; the returned list is discarded.
    WorldContentCatalogue::HighlightNames(count);
    EXPECT_EQ(count, 43u);
    WorldContentCatalogue::IndicatorNames(count);
    EXPECT_EQ(count, 14u);

    size_t tileClips = 0, factionTextures = 0, scenes = 0;
    for (const WorldContentName& entry : WorldContentCatalogue::ExpandAll())
    {
        const std::string name = entry.name.CStr();
        // A tile clip is a name starting with tile_broken_collapse, exactly tile_drop_impact, or
        // one holding a faction-prefixed drop, power-harvest or harvester clip fragment.
        const bool tileClip = name.find("tile_broken_collapse") == 0 || name == "tile_drop_impact" ||
                              name.find("_tile_drop") != std::string::npos ||
                              name.find("_tile_powerharvest") != std::string::npos ||
                              name.find("_harvester_harvest_anim") != std::string::npos ||
                              name.find("_harvester_powerharvest_anim") != std::string::npos;
        // The bool adds 0 or 1, and the clip only counts when the kind is Animation.
        tileClips += entry.kind == WorldContentKind::Animation && tileClip;
        // Counts textures outside Graphics/Textures/World/ whose name ends in "_diffuse.tga",
        // which is 12 characters long.
        factionTextures += entry.kind == WorldContentKind::Texture &&
                           name.find("Graphics/Textures/World/") != 0 &&
                           name.find("_diffuse.tga") == name.size() - 12;
        scenes += entry.kind == WorldContentKind::Scene;
    }
    // 45 = 20 collapses + 1 drop impact + 4 factions x 6 clips; the texture count of 4 x 6 uses
    // the same four factions.
    EXPECT_EQ(tileClips, 45u);
    EXPECT_EQ(factionTextures, 4u * 6u);
    // Tiles (3 looks x 5 owners), 6 faction models x 4, shell, camera, birds,
    // 3 lighting scenes, 43 + 14 overlays, 4 vegetation models.
    EXPECT_EQ(scenes, 15u + 24u + 4u + 3u + 57u + 4u);

    // The lookups give an empty string for faction 4, theme 3 and building kind 1, and a name for
    // the neighbouring indices.
    EXPECT_STREQ(WorldContentCatalogue::FactionPrefix(3), "cartel");
    EXPECT_STREQ(WorldContentCatalogue::FactionPrefix(4), "");
    EXPECT_STREQ(WorldContentCatalogue::ThemeSuffix(2), "_rock");
    EXPECT_STREQ(WorldContentCatalogue::ThemeSuffix(3), "");
    EXPECT_STREQ(WorldContentCatalogue::BuildingKindName(1), "");
    EXPECT_STREQ(WorldContentCatalogue::BuildingKindName(7), "taxi");
}

} // namespace
