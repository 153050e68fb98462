/*
 * Checks a player record's starting values, the clamping of credits and taxis when read, how the
 * focus tile and rating records are replaced, and how harvester tiles are gathered from a board.
 * SetUp loads the playable content and the game rules before each test body runs, because the taxi
 * cap used by the clamp comes from those rules. Every test starts from its own fixture and its own
 * player.
 */
#include "game/match/board/Player.h"

#include <gtest/gtest.h>

#include "game/match/RuleContent.h"
#include "game/match/board/MapGrid.h"
#include "game/match/rules/GameRules.h"

namespace
{
// A player record with the rules loaded (the taxi cap is the session's 3).
class PlayerTest : public ::testing::Test
{
protected:
    // A fatal ASSERT in SetUp stops the test before its body, so no clamp is ever checked against
    // rules that failed to load.
    void SetUp() override
    {
        content.AddPlayableContent();
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
    }

    RuleContent content;
    // The defaults test reads back id 1, faction 2 and room slot 7 exactly as they are passed
    // here.
    Player player{1, WString(u"Ann"), 2, kPlayerLocal, true, false, 7};
};
} // namespace

TEST_F(PlayerTest, NewPlayerHasTheDefaults)
{
    EXPECT_EQ(player.GetId(), 1);
    EXPECT_TRUE(player.GetName() == WString(u"Ann"));
    EXPECT_EQ(player.GetFaction(), 2);
    EXPECT_EQ(player.GetCredits(), 0);
    EXPECT_EQ(player.GetTaxis(), 0);
    EXPECT_EQ(player.GetTaxisAvailable(), 0u);
    EXPECT_EQ(player.GetMoveRequest(), 1u);
    EXPECT_EQ(player.GetSoldierBuildRequest(), 1u);
    EXPECT_EQ(player.GetShellBuildRequest(), 1u);
    EXPECT_EQ(player.GetMoveCount(), 0u);
    EXPECT_EQ(player.GetSoldiersToBuildClamped(), 0u);
    EXPECT_EQ(player.GetShellsToBuildClamped(), 0u);
    EXPECT_EQ(player.GetTitle(), 26);
    EXPECT_FALSE(player.HasTitle());
    EXPECT_EQ(player.GetAiDifficulty(), kAiNone);
    EXPECT_EQ(player.GetFocusType(), 5);
    EXPECT_FALSE(player.HasFocusTile());
    EXPECT_EQ(player.GetEliminationCause(), 2);
    EXPECT_EQ(player.GetNetworkId(), 0u);
    EXPECT_FALSE(player.HasRatingRecord());
    EXPECT_TRUE(player.IsLocal());
    EXPECT_TRUE(player.IsOnThisMachine());
    EXPECT_FALSE(player.IsRoomOwner());
    EXPECT_EQ(player.GetRoomSlot(), 7);
}

// Credits stay within 0-999; a payment the player cannot afford comes out as
// 0, never as a wrapped-round number capped to 999.
TEST_F(PlayerTest, CreditsClampWithoutWrapping)
{
    // Each pair is a stored 64-bit value and what the getter returns. 0xFFFFFFFF must read 999
    // rather than the 0 that a wrapped -1 would give, so the upper clamp is checked on the full
    // width.
    const std::pair<int64_t, int32_t> cases[] = {{998, 998}, {999, 999}, {1000, 999}, {0xFFFFFFFFll, 999},
                                                 {0, 0},     {-1, 0},    {-25, 0},    {-0x100000000ll, 0}};
    for (const auto& [stored, read] : cases)
    {
        player.SetCredits(stored);
        EXPECT_EQ(player.GetCredits(), read) << stored;
    }
    player.SetCredits(10);
    // 10 - 25 = -15 goes in as a negative amount and must read back as 0.
    player.SetCredits(player.GetCredits() - 25); // a cannon bought with too little money
    EXPECT_EQ(player.GetCredits(), 0);
}

TEST_F(PlayerTest, TaxisClampToTheSessionMaximum)
{
    // The top value 3 is the session cap from the loaded rules. As with credits, 0xFFFFFFFF must
    // clamp to the top and not wrap to a negative.
    const std::pair<int64_t, int32_t> cases[] = {{2, 2}, {3, 3}, {4, 3}, {0, 0}, {-1, 0}, {0xFFFFFFFFll, 3}};
    for (const auto& [stored, read] : cases)
    {
        player.SetTaxis(stored);
        EXPECT_EQ(player.GetTaxis(), read) << stored;
    }
}

TEST_F(PlayerTest, SelectionAndRatingRecords)
{
    Tile tile(0, TilePosition{0, 0}, kTileStatePresent);
    // Setting a tile with focus type 2 sets both values. Clearing passes a null tile together with
    // the cleared marker, and after that no focus tile is reported.
    player.SetFocusTile(&tile, 2);
    EXPECT_TRUE(player.HasFocusTile());
    EXPECT_EQ(player.GetFocusType(), 2);
    player.SetFocusTile(nullptr, Player::kFocusCleared);
    EXPECT_FALSE(player.HasFocusTile());

    RatingRecordSet first;
    first.Set(0, RatingRecord(1200, 70, 5));
    RatingRecordSet second;
    second.Set(2, RatingRecord(900, 60, 12));
    // The second call replaces the whole set, not only the slot it holds: slot 0 from the first
    // set reads back as a default record, and only slot 2 keeps values.
    player.SetRatingRecord(first);
    player.SetRatingRecord(second);
    EXPECT_TRUE(player.HasRatingRecord());
    EXPECT_EQ(player.GetRatingRecord().Get(0), RatingRecord());
    EXPECT_EQ(player.GetRatingRecord().Get(2), RatingRecord(900, 60, 12));
}

TEST_F(PlayerTest, CollectHarvesterTilesTakesOwnHarvestersInAnyState)
{
    // A 3 x 2 board of six tiles. place sets the state first, sets the owner only when owned is
    // true, and then adds a harvester if asked.
    MapGrid grid(3, 2, nullptr);
    auto place = [&](uint32_t index, bool owned, int32_t owner, bool harvester, TileState state)
    {
        Tile* tile = grid.TileByIndex(index);
        tile->SetState(state);
        if (owned)
            tile->SetOwner(owner);
        if (harvester)
            tile->AddHarvester();
    };
    // Only tiles 0, 4 and 5 belong to player 1 and hold a harvester. Tile 4 is collapsing and
    // still counts.
    place(0, true, 1, true, kTileStatePresent);
    place(1, true, 1, false, kTileStatePresent);   // own, no harvester
    place(2, true, 0, true, kTileStatePresent);    // another player's harvester
    place(3, false, 0, true, kTileStatePresent);   // neutral harvester
    place(4, true, 1, true, kTileStateCollapsing); // own harvester, collapsing
    place(5, true, 1, true, kTileStatePresent);

    Vector<Tile*> tiles;
    // Tile 1 is pushed first to show that the call appends. The result is that tile followed by
    // the matches in index order: 0, 4, 5.
    tiles.PushBack(grid.TileByIndex(1)); // appended to, not replaced
    player.CollectHarvesterTiles(grid, tiles);
    ASSERT_EQ(tiles.Size(), 4u);
    EXPECT_EQ(tiles[1]->GetIndex(), 0u);
    EXPECT_EQ(tiles[2]->GetIndex(), 4u);
    EXPECT_EQ(tiles[3]->GetIndex(), 5u);

    // Neutral tiles report owner 0, but never count for player 0.
    Player first{0, WString(u"Bo"), 0, kPlayerComputer, false, false, 0};
    Vector<Tile*> firstTiles;
    // For player 0 only tile 2 qualifies. Tile 3 reports owner 0 but is not owned, so it does not
    // match.
    first.CollectHarvesterTiles(grid, firstTiles);
    ASSERT_EQ(firstTiles.Size(), 1u);
    EXPECT_EQ(firstTiles[0]->GetIndex(), 2u);
}
