/*
 * Turns a LevelSet into the ContentObjects and localised texts the game loads. Each map in
 * LevelOrder becomes a level_map_properties object that nests its tile_properties objects.
 * Campaign and tutorial rows become numbered objects that link to those maps by object name, and
 * all of them are wrapped in three table objects. Every map object name and every link is built by
 * LevelObjectName, so a link resolves exactly when the named map is among the laid-out levels.
 * That holds for a validated set.
 */
#include "tools/contentc/levels/LevelTableLayout.h"

#include <cstdio>

namespace ContentLevels
{

namespace
{

// Pads the index to at least two digits: 3 gives "campaign_map_03" and 23 gives "campaign_map_23".
// snprintf cuts anything longer than seven digits.
std::string Numbered(const char* prefix, size_t index)
{
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%02zu", index);
    return prefix + std::string(digits);
}

// The object name joins the level object name and the tile name, e.g. map "Bay" and tile "Tile001"
// give "level_map_Bay.Tile001". The bool flags are written as the integers 0 and 1.
ContentObject TileObject(const LevelMap& map, const TileRecord& tile)
{
    ContentObject object{
        "tile_properties", LevelTableLayout::LevelObjectName(map.name) + "." + tile.name, "", {}};
    object.properties = {
        {"name", tile.name},
        {"column", tile.column},
        {"row", tile.row},
        {"num_layers", tile.layers},
        {"num_total_soldiers", tile.totalSoldiers},
        {"num_active_soldiers", tile.activeSoldiers},
        {"has_harvester", tile.hasHarvester ? 1 : 0},
        {"is_harvester_active", tile.harvesterActive ? 1 : 0},
        {"has_barrack", tile.hasBarrack ? 1 : 0},
        {"is_barrack_active", tile.barrackActive ? 1 : 0},
        {"has_cannon", tile.hasCannon ? 1 : 0},
        {"is_cannon_active", tile.cannonActive ? 1 : 0},
        {"num_total_shells", tile.totalShells},
        {"num_active_shells", tile.activeShells},
        {"faction", tile.owner},
    };
    return object;
}

// The tile objects are nested under "tile_properties_container" in the same order as map.tiles.
ContentObject LevelObject(const LevelMap& map)
{
    std::vector<ContentObject> tiles;
    tiles.reserve(map.tiles.size());
    for (const TileRecord& tile : map.tiles)
    {
        tiles.push_back(TileObject(map, tile));
    }
    ContentObject object{"level_map_properties", LevelTableLayout::LevelObjectName(map.name), "", {}};
    object.properties = {
        {"name", map.name},
        {"num_columns", map.columns},
        {"num_rows", map.rows},
        {"num_players", map.players},
        {"tile_properties_container", std::move(tiles)},
    };
    return object;
}

// The link has an empty scope, so it points into the default scope where LevelObject places the
// maps.
ObjectRef LevelRef(const std::string& level)
{
    return {LevelTableLayout::LevelObjectName(level), ""};
}

} // namespace

std::string LevelTableLayout::LevelObjectName(const std::string& levelName)
{
    return "level_map_" + levelName;
}

std::vector<ContentObject> LevelTableLayout::LayOut(const LevelSet& set)
{
    std::vector<ContentObject> levels;
    // LevelOrder skips table names with no map, so for an unvalidated set this list can be shorter
    // than the tables.
    for (const LevelMap* map : set.LevelOrder())
    {
        levels.push_back(LevelObject(*map));
    }

    std::vector<ContentObject> campaignMaps;
    for (size_t i = 0; i < set.campaign.size(); ++i)
    {
        const CampaignEntry& entry = set.campaign[i];
        // The number is the row's position in campaign.txt, so object names follow table order.
        ContentObject object{"campaign_map", Numbered("campaign_map_", i), kCampaignScope, {}};
        object.properties = {
            {"level", LevelRef(entry.level)},
            {"visual_theme", entry.visualTheme},
            {"day_night_cycle_offset", entry.dayNightOffset},
            {"emo_points_required", entry.emoPointsRequired},
            {"faction_player_types",
             std::vector<std::int32_t>(entry.playerTypes.begin(), entry.playerTypes.end())},
            {"faction_assignments", std::vector<std::int32_t>(entry.factions.begin(), entry.factions.end())},
        };
        campaignMaps.push_back(std::move(object));
    }

    std::vector<ContentObject> tutorialMaps;
    for (size_t i = 0; i < set.tutorial.size(); ++i)
    {
        const TutorialEntry& entry = set.tutorial[i];
        ContentObject object{"tutorial_map", Numbered("tutorial_map_", i), kTutorialScope, {}};
        object.properties = {
            {"level", LevelRef(entry.level)},
            {"visual_theme", entry.visualTheme},
            {"day_night_cycle_offset", entry.dayNightOffset},
            {"faction_assignments", std::vector<std::int32_t>(entry.factions.begin(), entry.factions.end())},
        };
        tutorialMaps.push_back(std::move(object));
    }

    std::vector<ContentObject> tables;
    // Each table object's name is the same as its type.
    tables.push_back({"levels_info", "levels_info", kLevelsScope, {{"levels", std::move(levels)}}});
    tables.push_back(
        {"campaign_info", "campaign_info", kCampaignScope, {{"campaign_maps", std::move(campaignMaps)}}});
    tables.push_back(
        {"tutorial_info", "tutorial_info", kTutorialScope, {{"tutorial_maps", std::move(tutorialMaps)}}});
    return tables;
}

// Output is grouped by language, with two texts for each level in LevelOrder. A level with no name
// in a language is skipped here without an error. Maps that appear in no table are absent from
// LevelOrder, so their names are never emitted.
std::vector<LocalisedText> LevelTableLayout::LayOutNames(const LevelSet& set)
{
    std::vector<LocalisedText> texts;
    for (const LanguageNames& language : set.languages)
    {
        for (const LevelMap* map : set.LevelOrder())
        {
            auto found = language.names.find(map->name);
            if (found == language.names.end())
            {
                continue;
            }
            texts.push_back({language.language, "Level_" + map->name, found->second.full});
            texts.push_back({language.language, "Level_" + map->name + "_Short", found->second.shortName});
        }
    }
    return texts;
}

} // namespace ContentLevels
