/*
 * Builds a content folder from the authored rule sources plus the small level table below,
 * compiles it into a package with the content compiler, and loads that package into a test bed
 * before each test. The tests then load the game rules from the bed's resource group. One test
 * checks prices, limits, turn income, presentation frame order and the camera curve. The other
 * reads the two levels, their tiles and seats, and the campaign and tutorial entries through the
 * level-table interfaces. Any compile error or fatal load error fails the test in SetUp, before
 * the test body runs.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "Drix/Content/ContentTestBed.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/rules/TileProperties.h"
#include "tools/contentc/ContentCompiler.h"

// The authored rule sources and a small level table, compiled by the content
// compiler into a package, loaded like the root package and read through the
// rule accessors and the level-table interfaces.
namespace
{
namespace fs = std::filesystem;

// Two levels (a 3 x 2 board for two players, a 2 x 2 board for three), one
// campaign entry and one tutorial entry.
const char* const kLevelSource = R"({
  "objects": [
    {"type": "tile_properties", "name": "level_map_Duel.Tile_001",
     "properties": {"name": "Tile_001", "column": 0, "row": 0, "num_layers": 3, "num_total_soldiers": 6,
                    "num_active_soldiers": 6, "has_barrack": 1, "is_barrack_active": 1, "faction": 1}},
    {"type": "tile_properties", "name": "level_map_Duel.Tile_002",
     "properties": {"name": "Tile_002", "column": 0, "row": 1, "num_layers": 2, "has_harvester": 1, "faction": 1}},
    {"type": "tile_properties", "name": "level_map_Duel.Tile_003",
     "properties": {"name": "Tile_003", "column": 1, "row": 0, "num_layers": 0}},
    {"type": "tile_properties", "name": "level_map_Duel.Tile_004",
     "properties": {"name": "Tile_004", "column": 1, "row": 1, "num_layers": 4}},
    {"type": "tile_properties", "name": "level_map_Duel.Tile_005",
     "properties": {"name": "Tile_005", "column": 2, "row": 0, "num_layers": 2, "has_cannon": 1,
                    "num_total_shells": 3, "num_active_shells": 1, "faction": 2}},
    {"type": "tile_properties", "name": "level_map_Duel.Tile_006",
     "properties": {"name": "Tile_006", "column": 2, "row": 1, "num_layers": 3, "num_total_soldiers": 4,
                    "faction": 2}},
    {"type": "level_map_properties", "name": "level_map_Duel",
     "properties": {"name": "Duel", "num_columns": 3, "num_rows": 2, "num_players": 2,
                    "tile_properties_container": ["level_map_Duel.Tile_001", "level_map_Duel.Tile_002",
                      "level_map_Duel.Tile_003", "level_map_Duel.Tile_004", "level_map_Duel.Tile_005",
                      "level_map_Duel.Tile_006"]}},
    {"type": "tile_properties", "name": "level_map_Trio.Tile_001",
     "properties": {"name": "Tile_001", "column": 0, "row": 0, "num_layers": 1, "faction": 1}},
    {"type": "tile_properties", "name": "level_map_Trio.Tile_002",
     "properties": {"name": "Tile_002", "column": 0, "row": 1, "num_layers": 1, "faction": 2}},
    {"type": "tile_properties", "name": "level_map_Trio.Tile_003",
     "properties": {"name": "Tile_003", "column": 1, "row": 0, "num_layers": 1, "faction": 3}},
    {"type": "tile_properties", "name": "level_map_Trio.Tile_004",
     "properties": {"name": "Tile_004", "column": 1, "row": 1, "num_layers": 0}},
    {"type": "level_map_properties", "name": "level_map_Trio",
     "properties": {"name": "Trio", "num_columns": 2, "num_rows": 2, "num_players": 3,
                    "tile_properties_container": ["level_map_Trio.Tile_001", "level_map_Trio.Tile_002",
                      "level_map_Trio.Tile_003", "level_map_Trio.Tile_004"]}},
    {"type": "levels_info", "name": "levels_info", "scope": "LevelsInfo",
     "properties": {"levels": ["level_map_Duel", "level_map_Trio"]}},
    {"type": "campaign_map", "name": "campaign_map_00", "scope": "CampaignInfo",
     "properties": {"level": "level_map_Trio", "visual_theme": 7, "day_night_cycle_offset": 120.0,
                    "emo_points_required": 40, "faction_player_types": [3, 1, 9],
                    "faction_assignments": [2, 0, 1]}},
    {"type": "campaign_info", "name": "campaign_info", "scope": "CampaignInfo",
     "properties": {"campaign_maps": ["campaign_map_00"]}},
    {"type": "tutorial_map", "name": "tutorial_map_00", "scope": "TutorialInfo",
     "properties": {"level": "level_map_Duel", "visual_theme": 0, "day_night_cycle_offset": 0.0,
                    "faction_assignments": [1, 0]}},
    {"type": "tutorial_info", "name": "tutorial_info", "scope": "TutorialInfo",
     "properties": {"tutorial_maps": ["tutorial_map_00"]}}
  ]
})";

// Each test gets its own compiled and loaded package. The folder the package is built from exists
// only between SetUp and TearDown.
class PackageTest : public ::testing::Test
{
protected:
    // Order matters: the types are registered first, then the folder is written, then it is
    // compiled, then it is loaded.
    void SetUp() override
    {
        RegisterGameRuleTypes();
        RegisterCameraSettingsType();

        // A content folder with the authored rules and the level table above.
        // One folder per test process: CTest may run the tests side by side.
        m_root = fs::path(::testing::TempDir()) /
                 ("vantorr_match_package_" + std::to_string(static_cast<long long>(getpid())) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears a folder left behind by an earlier run that had the same process id and test
        // name, so no stale file is compiled in with the fresh ones.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "objects" / "rules");
        // Copies only the top level of the rules directory, because directory_iterator does not
        // recurse, and only files ending in .json. copy_file with default options fails if the
        // target exists, which the fresh folder rules out.
        for (const fs::directory_entry& entry : fs::directory_iterator(VANTORR_RULES_DIR))
        {
            if (entry.path().extension() == ".json")
                fs::copy_file(entry.path(), m_root / "objects" / "rules" / entry.path().filename());
        }
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before the compiler reads the folder.
        std::ofstream(m_root / "objects" / "levels.json") << kLevelSource;

        PackageWriter package;
        SourceErrors errors;
        // Every collected source error is reported on its own before the assertion stops SetUp. A
        // bad source therefore shows all of its problems in one run, not just a bare false.
        const bool compiled = ContentCompiler::Compile(m_root.string(), package, errors);
        for (const SourceError& error : errors)
            ADD_FAILURE() << error.Describe();
        ASSERT_TRUE(compiled);
        // A fatal failure here ends SetUp, and gtest then skips the test body. TearDown still
        // removes the folder.
        ASSERT_TRUE(m_bed.Load(package.Build()));
        ASSERT_TRUE(ContentTestBed::FatalErrors().empty());
    }

    void TearDown() override { fs::remove_all(m_root); }

    // The group is owned by the test bed, and the pointer is valid only while m_bed lives.
    const ResourceGroup* Group() const { return m_bed.group.Get(); }

    ContentTestBed m_bed;
    fs::path m_root;
};
} // namespace

// The rules agree with the computer player's own model of them.
TEST_F(PackageTest, AuthoredRulesAgreeWithTheComputerPlayersModel)
{
    // TryLoadGameRules fills failure with a message when it fails. The assertion prints that
    // message and stops the test before the static accessors are read.
    String failure;
    ASSERT_TRUE(TryLoadGameRules(Group(), failure)) << failure.CStr();

    EXPECT_EQ(BarrackProperties::GetBarrackPrice(), 10);
    EXPECT_EQ(CannonProperties::GetCannonPrice(), 25);
    EXPECT_EQ(HarvesterProperties::GetHarvesterPrice(), 5);
    EXPECT_EQ(CannonProperties::GetShellPrice(), 20);
    EXPECT_EQ(SoldierProperties::GetSoldierPrice(), 2);
    EXPECT_EQ(TaxiProperties::GetTaxiPrice(), 50);
    EXPECT_EQ(TileProperties::GetMaximumSoldiers(), 16);
    EXPECT_EQ(BarrackProperties::GetMaximumSoldiersInTurn(), 8);
    EXPECT_EQ(CannonProperties::GetMaximumShells(), 9);
    // Only a lower bound is checked: the per-turn shell cap may be larger than the total cap but
    // not smaller.
    EXPECT_GE(CannonProperties::GetMaximumShellsInTurn(), 9);
    EXPECT_EQ(SessionProperties::GetMaximumTaxies(), 3);
    EXPECT_GE(SessionProperties::GetMaximumTaxiesInTurn(), 3);
    EXPECT_EQ(CannonProperties::GetCannonMinimumRange(), 2);
    EXPECT_EQ(CannonProperties::GetCannonMaximumRange(), 5);
    EXPECT_EQ(CannonProperties::GetSoldiersKilledPerShell(), 5);
    EXPECT_EQ(SoldierProperties::GetFreeRoamingRange(), 3);
    EXPECT_EQ(TileProperties::GetCreditsPerLayer(), 2);
    EXPECT_TRUE(SessionProperties::GetEnableCreditsEliminationBonus());
    EXPECT_TRUE(SessionProperties::GetEnableTilesEliminationBonus());
    EXPECT_TRUE(SessionProperties::GetEnableTaxiesEliminationBonus());
    // Expected income is 10 plus (30 minus tiles) below 30 tiles, and a flat 10 from 30 tiles up.
    // For example, 0 tiles gives 40, 12 gives 28, and 30 and 121 both give 10.
    for (uint32_t tiles = 0; tiles <= 121; ++tiles)
        EXPECT_EQ(TurnIncome(tiles), 10 + (tiles < 30 ? 30 - static_cast<int32_t>(tiles) : 0)) << tiles;

    // Presentation values that the world view divides by or orders.
    EXPECT_GT(GeneralProperties::GetDayNightCycleDuration(), 0.0f);
    EXPECT_GT(GeneralProperties::GetAnimationFps(), 0.0f);
    // The four light frames must rise strictly, start before end and on before off, and all must
    // stay under 2400.
    EXPECT_LT(GeneralProperties::GetLightsOnStartFrame(), GeneralProperties::GetLightsOnEndFrame());
    EXPECT_LT(GeneralProperties::GetLightsOnEndFrame(), GeneralProperties::GetLightsOffStartFrame());
    EXPECT_LT(GeneralProperties::GetLightsOffStartFrame(), GeneralProperties::GetLightsOffEndFrame());
    EXPECT_LT(GeneralProperties::GetLightsOffEndFrame(), 2400.0f);
    EXPECT_GT(GeneralProperties::GetFogPlaneTop(), GeneralProperties::GetFogPlaneBottom());

    // The object is looked up by type and name. The assertion stops the test before the getters
    // are called on a null result.
    const auto* camera =
        ReflectedCast<CameraSettings>(FetchContentObject(Group(), "CameraSettings", "CameraSettings"));
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->GetCurveWidth(), 0.0f);
    EXPECT_GT(camera->GetCurveDepth(), 0.0f);
}

TEST_F(PackageTest, LevelTablesReadThroughTheirInterfaces)
{
    String failure;
    ASSERT_TRUE(TryLoadGameRules(Group(), failure)) << failure.CStr();

    // The order follows the levels list in levels_info, so Duel is index 0 and Trio is index 1.
    const Vector<LevelMapProperties*>& levels = GetLevelsInfo();
    ASSERT_EQ(levels.Size(), 2u);
    const LevelRecordInterface& duel = *levels[0];
    EXPECT_EQ(duel.GetIndex(), 0);
    EXPECT_TRUE(duel.GetName() == "Duel");
    EXPECT_EQ(duel.GetNumColumns(), 3);
    EXPECT_EQ(duel.GetNumRows(), 2);
    EXPECT_EQ(duel.GetNumPlayers(), 2);
    // The tiles come in container order, so index 0 is Tile_001 and index 4 is Tile_005, the
    // cannon tile at column 2, row 0.
    ASSERT_EQ(duel.GetTileRecords().Size(), 6u);
    // There is one player record per num_players. The source gives no seat data, so the seats
    // carry default values.
    EXPECT_EQ(duel.GetPlayerRecords().Size(), 2u);
    const LevelRecordAccessors& first = *duel.GetTileRecords()[0];
    EXPECT_EQ(first.GetNumTotalSoldiers(), 6);
    EXPECT_EQ(first.GetHasBarrack(), 1);
    EXPECT_EQ(first.GetIsBarrackActive(), 1);
    EXPECT_EQ(first.GetFaction(), 1);
    const LevelRecordAccessors& cannon = *duel.GetTileRecords()[4];
    EXPECT_EQ(cannon.GetColumn(), 2);
    EXPECT_EQ(cannon.GetRow(), 0);
    EXPECT_EQ(cannon.GetHasCannon(), 1);
    EXPECT_EQ(cannon.GetNumTotalShells(), 3);
    EXPECT_EQ(cannon.GetNumActiveShells(), 1);
    // The number is read from the tile's name, so "Tile_005" gives 5.
    EXPECT_EQ(TileNumberOfName(cannon.GetName()), 5);

    const LevelRecordInterface& trio = *levels[1];
    EXPECT_EQ(trio.GetIndex(), 1);
    ASSERT_EQ(trio.GetPlayerRecords().Size(), 3u);
    // Trio declares three players but no seat values, so every seat starts with 0 credits and none
    // of them starts the game.
    for (const SharedPtr<LevelPlayerRecord>& seat : trio.GetPlayerRecords())
    {
        EXPECT_EQ(seat->GetCredits(), 0);
        EXPECT_FALSE(seat->IsStartingPlayer());
    }

    ASSERT_EQ(GetCampaignInfo().Size(), 1u);
    const CampaignMap& campaign = *GetCampaignInfo()[0];
    // The campaign entry names level_map_Trio, which resolves to the level record at index 1
    // rather than to a copy.
    EXPECT_EQ(campaign.GetLevel()->GetIndex(), 1);
    EXPECT_EQ(campaign.GetVisualTheme(), 2u); // 7 clamps to 2
    EXPECT_EQ(campaign.GetDayNightCycleOffset(), 120.0f);
    EXPECT_EQ(campaign.GetEmoPointsRequired(), 40);
    EXPECT_EQ(campaign.GetFactionPlayerType(0), 3u);
    EXPECT_EQ(campaign.GetFactionPlayerType(1), 1u);
    EXPECT_EQ(campaign.GetFactionPlayerType(2), 3u); // 9 clamps to 3
    // faction_assignments [2, 0, 1] is read back in order. Only the first entry is checked here.
    EXPECT_EQ(campaign.GetFactionAssignment(0), 2u);

    ASSERT_EQ(GetTutorialInfo().Size(), 1u);
    const TutorialMap& tutorial = *GetTutorialInfo()[0];
    // The tutorial entry names level_map_Duel, which has index 0. Its assignments [1, 0] come back
    // unchanged.
    EXPECT_EQ(tutorial.GetLevel()->GetIndex(), 0);
    EXPECT_EQ(tutorial.GetFactionAssignment(0), 1u);
    EXPECT_EQ(tutorial.GetFactionAssignment(1), 0u);
}
