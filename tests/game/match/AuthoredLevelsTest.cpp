#include <gtest/gtest.h>

#include "Drix/Content/ContentTestBed.h"
#include "game/match/GameRules.h"
#include "game/match/LevelTables.h"
#include "game/match/MapGrid.h"
#include "tools/contentc/ContentCompiler.h"

// The authored content folder, compiled in-process by the content compiler
// (rules, level tables laid out by the level compiler, level names) and
// loaded: loading must accept every level, campaign and tutorial entry, so
// that the game starts with them.
TEST(AuthoredLevels, EveryLevelAndEntryPassesTheStartChecks)
{
    ContentTestBed bed;
    RegisterContentClasses();
    PackageWriter package;
    SourceErrors errors;
    const bool compiled = ContentCompiler::Compile(VANTORR_CONTENT_DIR, package, errors);
    for (const SourceError& error : errors)
        ADD_FAILURE() << error.Describe();
    ASSERT_TRUE(compiled);
    ASSERT_TRUE(bed.Load(package.Build()));

    String failure;
    ASSERT_TRUE(TryLoadGameRules(bed.group.Get(), failure)) << failure.CStr();
    EXPECT_GT(GetLevelsInfo().Size(), 0u);
    EXPECT_GT(GetCampaignInfo().Size(), 0u);
    EXPECT_GT(GetTutorialInfo().Size(), 0u);

    // Every level's records fill a board of its size.
    for (const LevelMapProperties* level : GetLevelsInfo())
    {
        SCOPED_TRACE(level->GetName().CStr());
        MapGrid grid(static_cast<uint32_t>(level->GetNumColumns()),
                     static_cast<uint32_t>(level->GetNumRows()), const_cast<LevelMapProperties*>(level));
        for (const LevelRecordAccessors* record : level->GetTileRecords())
        {
            const TilePosition position{static_cast<uint32_t>(record->GetColumn()),
                                        static_cast<uint32_t>(record->GetRow())};
            EXPECT_NE(grid.TileAt(position), nullptr);
        }
    }
}
