/*
 * Tests the level tables as match set-up and the screens read them. The fixture stages changes
 * onto playable content, and Load runs the serialiser and then TryLoadGameRules. Afterwards the
 * tests read levels, campaign and tutorial entries and camera settings through GetLevelsInfo,
 * GetCampaignInfo, GetTutorialInfo and the record interfaces. They check order, defaults and
 * clamping.
 */
#include <gtest/gtest.h>

#include "game/match/RuleContent.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/LevelTables.h"

// The level tables as match set-up and the screens read them: through the
// record interfaces, after the objects went through the serialiser.
namespace
{
class LevelTablesTest : public ::testing::Test
{
protected:
    void SetUp() override { content.AddPlayableContent(); }

    // Reading must succeed before rule loading is tried; when loading is rejected, its reason is
    // printed.
    void Load()
    {
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
    }

    RuleContent content;
};
} // namespace

TEST_F(LevelTablesTest, LevelRecordsReadThroughTheirInterfaces)
{
    // A second level for three players, listed first.
    SerialisableObject& trio = content.Add("level_map_properties", "level_map_Trio", "");
    // The Trio level is a single 1 by 1 board with three seats, and its one tile record is later
    // expected to read as Tile_001 with 3 layers and faction 2.
    SetText(trio, "name", "Trio");
    SetInt(trio, "num_columns", 1);
    SetInt(trio, "num_rows", 1);
    SetInt(trio, "num_players", 3);
    SerialisableObject& tile = AddTileRecord(content, "level_map_Trio", 0, 0, 1, 3, 2);
    SetInt(tile, "has_cannon", 0);
    SetInt(tile, "num_total_shells", 5);
    SetInt(tile, "has_harvester", 1);
    SetInt(tile, "num_total_soldiers", 7);
    AddObject(trio, "tile_properties_container", &tile);
    SerialisableObject& levels = content.Staged("levels_info", "LevelsInfo");
    SerialisableObject& duel = content.Staged("level_map_Duel", "");
    // The levels array is emptied and rebuilt as Trio then Duel, so those two get indices 0 and 1
    // in that order.
    ClearArray(levels, "levels");
    AddObject(levels, "levels", &trio);
    AddObject(levels, "levels", &duel);
    Load();

    const Vector<LevelMapProperties*>& maps = GetLevelsInfo();
    ASSERT_EQ(maps.Size(), 2u);
    // Each level's index is expected to match its position in the levels array.
    for (size_t i = 0; i < maps.Size(); ++i)
        EXPECT_EQ(maps[i]->GetIndex(), static_cast<int32_t>(i));

    const LevelRecordInterface& first = *maps[0];
    EXPECT_TRUE(first.GetName() == "Trio");
    EXPECT_EQ(first.GetNumPlayers(), 3);
    ASSERT_EQ(first.GetPlayerRecords().Size(), 3u);
    // No player records were authored for Trio, yet three are expected, one per seat, each with
    // zero credits, zero taxis and no starting flag.
    for (const SharedPtr<LevelPlayerRecord>& record : first.GetPlayerRecords())
    {
        EXPECT_EQ(record->GetCredits(), 0);
        EXPECT_FALSE(record->IsStartingPlayer());
        EXPECT_EQ(record->GetTaxis(), 0);
    }
    ASSERT_EQ(first.GetTileRecords().Size(), 1u);
    const LevelRecordAccessors& record = *first.GetTileRecords()[0];
    EXPECT_TRUE(record.GetName() == "Tile_001");
    EXPECT_EQ(record.GetNumLayers(), 3);
    EXPECT_EQ(record.GetFaction(), 2);
    EXPECT_EQ(record.GetHasCannon(), 0);
    EXPECT_EQ(record.GetNumTotalShells(), 5);
    EXPECT_EQ(record.GetHasHarvester(), 1);
    EXPECT_EQ(record.GetNumTotalSoldiers(), 7);

    const LevelRecordInterface& second = *maps[1];
    EXPECT_TRUE(second.GetName() == "Duel");
    EXPECT_EQ(second.GetNumColumns(), 3);
    EXPECT_EQ(second.GetNumRows(), 2);
    // Duel is 3 columns by 2 rows, so 6 tile records, and the last one's name carries number 6.
    EXPECT_EQ(second.GetTileRecords().Size(), 6u);
    EXPECT_EQ(second.GetPlayerRecords().Size(), 2u);
    EXPECT_EQ(TileNumberOfName(second.GetTileRecords()[5]->GetName()), 6);
}

TEST_F(LevelTablesTest, CampaignAndTutorialEntriesPointIntoTheLevels)
{
    Load();
    ASSERT_EQ(GetCampaignInfo().Size(), 1u);
    const CampaignMap& campaign = *GetCampaignInfo()[0];
    EXPECT_EQ(campaign.GetLevel(), GetLevelsInfo()[0]);
    EXPECT_EQ(campaign.GetVisualTheme(), 1u);
    EXPECT_EQ(campaign.GetDayNightCycleOffset(), 0.25f);
    EXPECT_EQ(campaign.GetFactionPlayerType(0), 3u);
    EXPECT_EQ(campaign.GetFactionPlayerType(1), 0u);
    EXPECT_EQ(campaign.GetFactionAssignment(1), 1u);
    // Index 2 is past the two seats and reads 0.
    EXPECT_EQ(campaign.GetFactionAssignment(2), 0u); // beyond the seats

    ASSERT_EQ(GetTutorialInfo().Size(), 1u);
    const TutorialMap& tutorial = *GetTutorialInfo()[0];
    EXPECT_EQ(tutorial.GetLevel(), GetLevelsInfo()[0]);
    EXPECT_EQ(tutorial.GetFactionAssignment(1), 2u);

    const auto* camera = ReflectedCast<CameraSettings>(content.Find("CameraSettings", "CameraSettings"));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetCurveWidth(), 40.0f);
    EXPECT_EQ(camera->GetCurveDepth(), 12.0f);
}

// The theme clamps when it is set, the per-seat values once loading completes;
// both compare unsigned, so negative values clamp too.
TEST_F(LevelTablesTest, CampaignValuesClamp)
{
    SerialisableObject& map = content.Staged("campaign_map_00", "CampaignInfo");
    // Themes above 2 read as 2; -1 compared unsigned is the largest value, so it also reads as 2.
    const std::pair<int32_t, uint32_t> themes[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    for (const auto& [stored, read] : themes)
    {
        SetInt(map, "visual_theme", stored);
        // The theme is read back straight after SetInt and before Load, which shows that it clamps
        // when it is set.
        EXPECT_EQ(ReflectedCast<CampaignMap>(&map)->GetVisualTheme(), read) << stored;
    }
    // After Load, per-seat values above 3 read as 3: types {3,5,0} read as 3,3,0, assignments
    // {3,5,-1} all read as 3, and tutorial {4,1} reads as 3,1.
    SetInts(map, "faction_player_types", {3, 5, 0});
    SetInts(map, "faction_assignments", {3, 5, -1});
    SetInts(content.Staged("tutorial_map_00", "TutorialInfo"), "faction_assignments", {4, 1});
    Load();
    const CampaignMap& loaded = *GetCampaignInfo()[0];
    EXPECT_EQ(loaded.GetFactionPlayerType(0), 3u);
    EXPECT_EQ(loaded.GetFactionPlayerType(1), 3u);
    EXPECT_EQ(loaded.GetFactionPlayerType(2), 0u);
    EXPECT_EQ(loaded.GetFactionAssignment(0), 3u);
    EXPECT_EQ(loaded.GetFactionAssignment(1), 3u);
    EXPECT_EQ(loaded.GetFactionAssignment(2), 3u);
    EXPECT_EQ(GetTutorialInfo()[0]->GetFactionAssignment(0), 3u);
    EXPECT_EQ(GetTutorialInfo()[0]->GetFactionAssignment(1), 1u);
}
