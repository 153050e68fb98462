/*
 * Tests the conversion of a parsed level set into three content tables (levels, campaign and
 * tutorial) and into localised level names. One small set is built in SetUp from three two-tile
 * maps, read in an order that differs from the order the tables list them in. Each test then looks
 * up objects and properties by key and compares their types, names, scopes, key order and values.
 * Campaign and tutorial entries are expected to point at their level objects by name and scope.
 * The names test checks full and short text keys for each named level in each language.
 */
#include "tools/contentc/levels/LevelTableLayout.h"
#include "tools/contentc/levels/LevelMapParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ContentLevels
{
namespace
{

LevelMap SmallMap(const std::string& name, int players)
{
    // A 2 x 1 board: "3Aa" is column 0 on the row's first line and "2Bb" is column 1 on the
    // second.
    std::string text =
        "name = " + name + "\nplayers = " + std::to_string(players) +
        "\nsize = 2 x 1\ngrid\n3Aa\n2Bb\nend\na = soldiers 5/3, cannon inactive, shells 4/2\nb = harvester\n";
    Diagnostics errors;
    std::optional<LevelMap> map = LevelMapParser::Parse(text, name + ".map", errors);
    EXPECT_TRUE(map.has_value());
    // On a parse error the EXPECT above records the failure and an empty map is returned, so the
    // fixture still builds.
    return map.value_or(LevelMap{});
}

// Keeps the properties' own order, so comparing the keys checks their order as well.
std::vector<std::string> Keys(const ContentObject& object)
{
    std::vector<std::string> keys;
    for (const ContentProperty& property : object.properties)
    {
        keys.push_back(property.key);
    }
    return keys;
}

const std::vector<ContentObject>& Objects(const ContentObject& object, const std::string& key)
{
    // Dereferences the lookup result without a check and throws if the value is not an object
    // array.
    return std::get<std::vector<ContentObject>>(*object.Find(key));
}

class LevelTableLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Maps are read in another order than the tables name them.
        m_set.maps = {SmallMap("Tut", 2), SmallMap("Camp", 2), SmallMap("Room", 2)};
        m_set.rooms = {{"Room", {}}};
        // Campaign entry for "Camp": visual theme 2, day-night offset 0.25, 7 points required,
        // player types {3, 1} and factions {2, 0}, as the campaign test reads them back.
        m_set.campaign = {{"Camp", 2, 0.25f, 7, {3, 1}, {2, 0}, {}}};
        m_set.tutorial = {{"Tut", 1, 0.5f, {0, 3}, {}}};
        // Only "Room" and "Tut" get English names, so there are four name texts, not six.
        m_set.languages = {
            {"English", {{"Room", {"The Room", "Room", {}}}, {"Tut", {"Tutor", "Tut", {}}}}, {}}};
        m_tables = LevelTableLayout::LayOut(m_set);
    }

    LevelSet m_set;
    std::vector<ContentObject> m_tables;
};

TEST_F(LevelTableLayoutTest, TablesHaveTheirObjectNamesScopesAndKeys)
{
    ASSERT_EQ(m_tables.size(), 3u);
    // Per table: type, object name and scope.
    const std::string expected[3][3] = {{"levels_info", "levels_info", "LevelsInfo"},
                                        {"campaign_info", "campaign_info", "CampaignInfo"},
                                        {"tutorial_info", "tutorial_info", "TutorialInfo"}};
    const std::string arrayKeys[3] = {"levels", "campaign_maps", "tutorial_maps"};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_tables[i].type, expected[i][0]);
        EXPECT_EQ(m_tables[i].name, expected[i][1]);
        EXPECT_EQ(m_tables[i].scope, expected[i][2]);
        // Each table holds a single property, its array of entries.
        EXPECT_EQ(Keys(m_tables[i]), std::vector<std::string>{arrayKeys[i]});
    }
}

TEST_F(LevelTableLayoutTest, LevelsAreRoomsThenCampaignThenTutorialWithTilesInKeyOrder)
{
    const std::vector<ContentObject>& levels = Objects(m_tables[0], "levels");
    ASSERT_EQ(levels.size(), 3u);
    // Levels follow the room, campaign and tutorial lists, not the order in which the maps were
    // read.
    const char* order[] = {"Room", "Camp", "Tut"};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(levels[i].type, "level_map_properties");
        EXPECT_EQ(levels[i].scope, "");
        EXPECT_EQ(std::get<std::string>(*levels[i].Find("name")), order[i]);
    }
    EXPECT_EQ(Keys(levels[0]), (std::vector<std::string>{"name", "num_columns", "num_rows", "num_players",
                                                         "tile_properties_container"}));
    EXPECT_EQ(std::get<std::int32_t>(*levels[0].Find("num_columns")), 2);
    EXPECT_EQ(std::get<std::int32_t>(*levels[0].Find("num_rows")), 1);

    const std::vector<ContentObject>& tiles = Objects(levels[0], "tile_properties_container");
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].type, "tile_properties");
    EXPECT_NE(tiles[0].name, tiles[1].name);
    EXPECT_EQ(Keys(tiles[0]),
              (std::vector<std::string>{"name", "column", "row", "num_layers", "num_total_soldiers",
                                        "num_active_soldiers", "has_harvester", "is_harvester_active",
                                        "has_barrack", "is_barrack_active", "has_cannon", "is_cannon_active",
                                        "num_total_shells", "num_active_shells", "faction"}));
    // Tile 0 comes from "3Aa": piece a gives soldiers 5/3, an inactive cannon and shells 4/2,
    // owner A is faction 1, and flags are stored as integers 0 or 1.
    const std::pair<const char*, std::int32_t> first[] = {{"column", 0},
                                                          {"row", 0},
                                                          {"num_layers", 3},
                                                          {"num_total_soldiers", 5},
                                                          {"num_active_soldiers", 3},
                                                          {"has_harvester", 0},
                                                          {"has_barrack", 0},
                                                          {"has_cannon", 1},
                                                          {"is_cannon_active", 0},
                                                          {"num_total_shells", 4},
                                                          {"num_active_shells", 2},
                                                          {"faction", 1}};
    for (const auto& [key, value] : first)
    {
        EXPECT_EQ(std::get<std::int32_t>(*tiles[0].Find(key)), value) << key;
    }
    EXPECT_EQ(std::get<std::string>(*tiles[0].Find("name")), "Tile001");
    // Tile 1 is "2Bb": a harvester without a qualifier counts as active, and owner B is faction 2.
    EXPECT_EQ(std::get<std::int32_t>(*tiles[1].Find("has_harvester")), 1);
    EXPECT_EQ(std::get<std::int32_t>(*tiles[1].Find("is_harvester_active")), 1);
    EXPECT_EQ(std::get<std::int32_t>(*tiles[1].Find("faction")), 2);
}

TEST_F(LevelTableLayoutTest, CampaignAndTutorialEntriesLinkTheirLevelMaps)
{
    const ContentObject& campaign = Objects(m_tables[1], "campaign_maps").at(0);
    EXPECT_EQ(campaign.type, "campaign_map");
    EXPECT_EQ(campaign.scope, "CampaignInfo");
    EXPECT_EQ(Keys(campaign), (std::vector<std::string>{"level", "visual_theme", "day_night_cycle_offset",
                                                        "emo_points_required", "faction_player_types",
                                                        "faction_assignments"}));
    // "Camp" is the second level because the one room comes first.
    const ContentObject& campLevel = Objects(m_tables[0], "levels")[1];
    EXPECT_EQ(std::get<ObjectRef>(*campaign.Find("level")), (ObjectRef{campLevel.name, campLevel.scope}));
    EXPECT_EQ(std::get<std::int32_t>(*campaign.Find("visual_theme")), 2);
    EXPECT_FLOAT_EQ(std::get<float>(*campaign.Find("day_night_cycle_offset")), 0.25f);
    EXPECT_EQ(std::get<std::int32_t>(*campaign.Find("emo_points_required")), 7);
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(*campaign.Find("faction_player_types")),
              (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(*campaign.Find("faction_assignments")),
              (std::vector<std::int32_t>{2, 0}));

    const ContentObject& tutorial = Objects(m_tables[2], "tutorial_maps").at(0);
    EXPECT_EQ(tutorial.type, "tutorial_map");
    // Unlike campaign entries, tutorial entries have no points or player types.
    EXPECT_EQ(Keys(tutorial), (std::vector<std::string>{"level", "visual_theme", "day_night_cycle_offset",
                                                        "faction_assignments"}));
    EXPECT_EQ(std::get<ObjectRef>(*tutorial.Find("level")).name, Objects(m_tables[0], "levels")[2].name);
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(*tutorial.Find("faction_assignments")),
              (std::vector<std::int32_t>{0, 3}));
}

TEST_F(LevelTableLayoutTest, NamesGiveFullAndShortKeysPerLanguage)
{
    std::vector<LocalisedText> texts = LevelTableLayout::LayOutNames(m_set);
    // Two named levels times a full and a short key; texts are grouped by level, full key first.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].key, "Level_Room");
    EXPECT_EQ(texts[0].text, "The Room");
    EXPECT_EQ(texts[1].key, "Level_Room_Short");
    EXPECT_EQ(texts[1].text, "Room");
    EXPECT_EQ(texts[3].key, "Level_Tut_Short");
    EXPECT_EQ(texts[3].language, "English");
}

} // namespace
} // namespace ContentLevels
