#include <gtest/gtest.h>

#include <vector>

#include "Drix/Content/ContentTestBed.h"
#include "fakes/AuthoredContent.h"
#include "fakes/FakeGameContext.h"
#include "game/match/board/MapGrid.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/RuleQueries.h"
#include "tools/contentc/ContentCompiler.h"
#include "tools/contentc/levels/LevelModel.h"

namespace
{
// The authored content as the build compiled it, loaded with its game rules.
class AuthoredLevels : public ::testing::Test
{
protected:
    void SetUp() override { LoadAuthoredContent(bed); }

    ContentTestBed bed;
};

// Whether the current player of match, with his first turn's income paid,
// may build on one of his tiles, build soldiers, and move soldiers off a tile
// to one that is not his, by the rule queries.
struct FirstTurn
{
    bool canBuild = false;
    bool canBuildSoldiers = false;
    bool canMove = false;
};

FirstTurn JudgeFirstTurn(const MatchFacade& match)
{
    FirstTurn result;
    const uint32_t seat = match.GetCurrentPlayer();
    const MapGrid& grid = *match.GetMapGrid();
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile* tile = grid.TileByIndex(i);
        if (!tile->IsOwned() || tile->GetOwner() != static_cast<int32_t>(seat))
            continue;
        for (uint32_t kind : {kActionBuildHarvester, kActionBuildCannon, kActionBuildBarrack})
            result.canBuild = result.canBuild || CanPerformTileAction(match, tile, kind);
        result.canBuildSoldiers =
            result.canBuildSoldiers || CanPerformTileAction(match, tile, kActionBuildSoldier);
        if (result.canMove || !CanPerformTileAction(match, tile, kActionMoveSoldiers))
            continue;
        OwnerPtr<TileRangeSet> reach = ReachableTiles(match, tile, kRangeSoldierMove);
        reach->ForEach(
            [&](uint32_t target, uint32_t info)
            {
                const Tile* to = grid.TileByIndex(target);
                const bool foreign = !to->IsOwned() || to->GetOwner() != static_cast<int32_t>(seat);
                result.canMove =
                    result.canMove || (info == kRangeWalk && foreign && CanMoveSoldiers(seat, tile, to, 1));
            });
    }
    return result;
}
} // namespace

// Loading must accept every level, campaign and tutorial entry, so that the
// game starts with them.
TEST_F(AuthoredLevels, EveryLevelAndEntryPassesTheStartChecks)
{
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

// Fairness of the room and campaign maps: every seat, in its first turn and
// with that turn's income, can build, build soldiers and walk somewhere that
// is not its own, as the rule queries of the match judge it.
TEST_F(AuthoredLevels, EverySeatCanBuildAndMoveInItsFirstTurn)
{
    std::vector<LevelMapProperties*> levels;
    for (int32_t i = 0; i < ContentLevels::kRoomMapCount && static_cast<size_t>(i) < GetLevelsInfo().Size();
         ++i)
        levels.push_back(GetLevelsInfo()[static_cast<size_t>(i)]);
    for (const CampaignMap* entry : GetCampaignInfo())
        levels.push_back(entry->GetLevel());
    ASSERT_EQ(static_cast<size_t>(ContentLevels::kRoomMapCount + ContentLevels::kCampaignLevelCount),
              levels.size());

    FakeGameContext context;
    for (LevelMapProperties* level : levels)
    {
        OwnerPtr<MatchFacade> match = NewMatchFromLevel(&context, {}, *level);
        ASSERT_TRUE(match) << level->GetName().CStr();
        for (uint32_t seat = 0; seat < match->GetPlayerCount(); ++seat)
        {
            SCOPED_TRACE(::testing::Message() << level->GetName().CStr() << ": seat " << seat + 1);
            match->SetCurrentPlayer(seat);
            match->StartTurn();
            EXPECT_GT(match->GetPlayer(seat)->GetCredits(), 0);
            const FirstTurn turn = JudgeFirstTurn(*match);
            EXPECT_TRUE(turn.canMove) << "no walker with somewhere to go";
            EXPECT_TRUE(turn.canBuild) << "no tile to build on";
            EXPECT_TRUE(turn.canBuildSoldiers) << "no active barrack to build soldiers with";
        }
    }
}

// The room maps of each size, as rooms and the map unlocks list them: twelve
// per size among the first 36 levels, each with that size's seats.
TEST_F(AuthoredLevels, RoomMapsAreListedPerSize)
{
    for (int32_t amount = 1; amount <= 3; ++amount)
    {
        const Vector<int32_t> maps = ListMapsForPlayerCount(amount);
        EXPECT_EQ(static_cast<int32_t>(maps.Size()), MapCount()) << amount;
        for (int32_t index : maps)
        {
            EXPECT_LT(index, 3 * MapCount());
            EXPECT_EQ(GetLevelsInfo()[index]->GetNumPlayers(), amount + 1);
        }
    }
    EXPECT_EQ(ListMapsForPlayerCount(0).Size(), 0u);
    EXPECT_EQ(ListMapsForPlayerCount(4).Size(), 0u);
}
