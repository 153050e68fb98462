/*
 * Tests MatchFacade, which holds a match's player slots, board, tile graph, per-tile gone flags,
 * turn timer sounds and various display, rating and progress values, and MatchAiView, which
 * presents that state to computer players. The fixture builds a three-slot match on a fake game
 * context, a recording audio object that logs each sound it creates, and a progress reader that
 * returns ten points per level index. NamedGrid supplies boards whose tiles carry numbered names
 * and are all present. SetMapGrid builds the tile graph from those names: one test shows that a
 * tile name without a number leaves the graph empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "fakes/FakeGameContext.h"
#include "fakes/RecordingMatchAudio.h"
#include "game/ai/TileGraph.h"
#include "game/match/turns/MatchAiView.h"
#include "game/match/turns/MatchAudio.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/ProgressReader.h"

namespace
{
class FixedProgress : public ProgressReader
{
public:
    // Returns level index times ten, so level 4 reads 40, the value
    // LevelIndexReadsTheEmoPointsAlreadyRewarded expects from GetEmoPointsAtStart.
    uint32_t GetEmoPointsRewarded(uint32_t levelIndex) const override { return levelIndex * 10; }
};

// width x height tiles named "tile_NNN" by index + 1, all present.
OwnerPtr<MapGrid> NamedGrid(uint32_t width, uint32_t height)
{
    auto grid = MakeOwned<MapGrid>(width, height, nullptr);
    for (uint32_t i = 0; i < width * height; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "tile_%03u", i + 1);
        grid->TileByIndex(i)->SetName(String(name));
        // Every tile starts present, so no gone flag is set until a test changes a tile's state
        // and calls MarkGoneTiles.
        grid->TileByIndex(i)->SetState(kTileStatePresent);
    }
    return grid;
}

class MatchFacadeTest : public ::testing::Test
{
protected:
    FakeGameContext m_context;
    RecordingMatchAudio m_audio;
    FixedProgress m_progress;
    // Declared last so that the context, audio and progress members it is given are already
    // constructed.
    MatchFacade m_match{&m_context, 3, m_audio, m_progress};
};

TEST_F(MatchFacadeTest, StartsWithEmptySlotsPausedTimerAndTheThreeTimerSounds)
{
    EXPECT_EQ(3u, m_match.GetPlayerCount());
    // PlayersBegin to PlayersEnd spans all three slots, and each slot stays an empty SharedPtr
    // until AddPlayer fills it.
    EXPECT_EQ(3, m_match.PlayersEnd() - m_match.PlayersBegin());
    for (const SharedPtr<Player>* slot = m_match.PlayersBegin(); slot != m_match.PlayersEnd(); ++slot)
        EXPECT_FALSE(*slot);
    EXPECT_EQ(0u, m_match.GetCurrentPlayer());
    EXPECT_EQ(0u, m_match.GetRoundCount());
    EXPECT_TRUE(m_match.IsTurnTimerPaused());
    EXPECT_EQ(0.0f, m_match.GetRemainingTurnTime());
    EXPECT_EQ(nullptr, m_match.GetMapGrid());
    EXPECT_TRUE(m_match.IsEndTurnButtonEnabled());
    EXPECT_FALSE(m_match.HasRatings());
    EXPECT_FALSE(m_match.IsDebugPageOpen());
    EXPECT_EQ(0u, m_match.GetBehaviourSeed());

    // The build menu's navigation sound first: the menu is built before the
    // timer's sounds.
    EXPECT_EQ((std::vector<uint64_t>{MakeStringId("interface_buildmenu_navigate").GetValue(),
                                     MakeStringId("interface_timer_reached_clock20").GetValue(),
                                     MakeStringId("interface_timer_clock10to0").GetValue(),
                                     MakeStringId("interface_timer_cashtobank").GetValue()}),
              m_audio.created);
    // The timer's sounds are heard on every seat's turn: they are made for the
    // match's own group, the build menu's by its name.
    EXPECT_EQ((std::vector<uint64_t>{MakeStringId("interface_timer_reached_clock20").GetValue(),
                                     MakeStringId("interface_timer_clock10to0").GetValue(),
                                     MakeStringId("interface_timer_cashtobank").GetValue()}),
              m_audio.matchGroupCreated);
    // The static_cast below holds only because RecordingMatchAudio made the sound; the assertion
    // first makes sure there is one.
    ASSERT_TRUE(m_match.GetCashSound());
    const auto* cash = static_cast<const RecordedMatchSound*>(m_match.GetCashSound().Get());
    EXPECT_EQ(MakeStringId("interface_timer_cashtobank"), cash->GetName());
}

TEST_F(MatchFacadeTest, WithoutAudioTheSoundsStayEmpty)
{
    // With NullMatchAudio no sound is created, so the sound getters return empty handles instead
    // of failing.
    NullMatchAudio silent;
    MatchFacade match(&m_context, 2, silent, m_progress);
    EXPECT_FALSE(match.GetClock20Sound());
    EXPECT_FALSE(match.GetCountdownSound());
}

TEST_F(MatchFacadeTest, AddPlayerFillsItsSlotAndIndicesOffTheSlotsAreRefused)
{
    // Slot 2 is the last of the three; the getters expect id 2, faction 3, a computer player and
    // room slot 1 from these arguments, and slot 0 stays empty.
    Player* player = m_match.AddPlayer(2, WString(), 3, kPlayerComputer, true, false, 1);
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(player, m_match.GetPlayer(2));
    EXPECT_EQ(2, player->GetId());
    EXPECT_EQ(3, player->GetFaction());
    EXPECT_TRUE(player->IsComputer());
    EXPECT_EQ(1, player->GetRoomSlot());
    EXPECT_EQ(nullptr, m_match.GetPlayer(0));

    // Index 3 equals the slot count, so AddPlayer returns null and GetPlayer finds nothing there,
    // as it does for 0xFFFFFFFF.
    EXPECT_EQ(nullptr, m_match.AddPlayer(3, WString(), 0, kPlayerLocal, true, false, 0));
    EXPECT_EQ(nullptr, m_match.GetPlayer(3));
    EXPECT_EQ(nullptr, m_match.GetPlayer(0xFFFFFFFFu));
}

TEST_F(MatchFacadeTest, SetMapGridBuildsTheGraphAndClearsTheGoneFlags)
{
    // A 3 x 2 board gives six graph tiles; graph index 4 maps back to tile index 4 because the
    // names are numbered in index order.
    ASSERT_TRUE(m_match.SetMapGrid(NamedGrid(3, 2)).IsOk());
    ASSERT_NE(nullptr, m_match.GetMapGrid());
    // Keeping this SharedPtr keeps the old graph alive, so the new graph cannot reuse its address
    // and the pointer comparison below is meaningful.
    const SharedPtr<TileGraph> graph = m_match.GetTileGraph();
    ASSERT_TRUE(graph);
    EXPECT_EQ(6, graph->GetTileCount());
    EXPECT_EQ(4u, m_match.GetMapGrid()->GetNodeTileIndex(4)); // "tile_005" is graph index 4
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_FALSE(m_match.IsGoneFlagSet(i));

    // A new board replaces the graph.
    ASSERT_TRUE(m_match.SetMapGrid(NamedGrid(2, 2)).IsOk());
    EXPECT_EQ(4, m_match.GetTileGraph()->GetTileCount());
    EXPECT_NE(graph.Get(), m_match.GetTileGraph().Get());
}

TEST_F(MatchFacadeTest, BoardWithUnnumberedTileNamesKeepsAnEmptyGraph)
{
    OwnerPtr<MapGrid> grid = NamedGrid(2, 2);
    // "tile" has no number, so SetMapGrid reports BadTileName; the match keeps the board but its
    // graph has zero tiles rather than being null.
    grid->TileByIndex(3)->SetName(String("tile"));
    const AiExportResult result = m_match.SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
    EXPECT_EQ(AiExportResult::BadTileName, result.code);
    EXPECT_EQ(0, m_match.GetTileGraph()->GetTileCount());
    EXPECT_NE(nullptr, m_match.GetMapGrid());
}

TEST_F(MatchFacadeTest, GoneFlagsFollowMarkGoneTilesAndIgnoreIndicesOffTheBoard)
{
    // The result is not checked here; the board's names are all numbered.
    m_match.SetMapGrid(NamedGrid(3, 3));
    MapGrid* grid = m_match.GetMapGrid();
    grid->TileByIndex(2)->SetState(kTileStateGone);
    grid->TileByIndex(5)->SetState(kTileStateCollapsing);
    // Changing a tile's state alone does not set its flag; only MarkGoneTiles reads the states.
    EXPECT_FALSE(m_match.IsGoneFlagSet(2)); // not marked yet

    m_match.MarkGoneTiles();
    EXPECT_TRUE(m_match.IsGoneFlagSet(2));
    EXPECT_FALSE(m_match.IsGoneFlagSet(5)); // collapsing is not gone
    EXPECT_FALSE(m_match.IsGoneFlagSet(0));

    m_match.ClearGoneFlag(2);
    EXPECT_FALSE(m_match.IsGoneFlagSet(2));

    // Index 9 is one past the last tile of the 3 x 3 board, so clearing it changes nothing and
    // reading it, like 0xFFFFFFFF, gives false.
    m_match.ClearGoneFlag(9);
    EXPECT_FALSE(m_match.IsGoneFlagSet(9));
    EXPECT_FALSE(m_match.IsGoneFlagSet(0xFFFFFFFFu));

    // Marking again after the tile returned (set by hand) clears the flag.
    m_match.MarkGoneTiles();
    EXPECT_TRUE(m_match.IsGoneFlagSet(2));
    grid->TileByIndex(2)->SetState(kTileStatePresent);
    m_match.MarkGoneTiles();
    EXPECT_FALSE(m_match.IsGoneFlagSet(2));
}

TEST_F(MatchFacadeTest, AccessorsKeepWhatTheyAreGiven)
{
    m_match.SetCurrentPlayer(2);
    EXPECT_EQ(2u, m_match.GetCurrentPlayer());
    m_match.SetCameraFollow(4);
    EXPECT_EQ(4u, m_match.GetCameraFollow());
    m_match.SetBehaviourSeed(0x123456789ABCDEF0ull);
    EXPECT_EQ(0x123456789ABCDEF0ull, m_match.GetBehaviourSeed());
    m_match.SetDisplayChangePending(true);
    EXPECT_TRUE(m_match.IsDisplayChangePending());
    m_match.SetEndTurnButtonEnabled(false);
    EXPECT_FALSE(m_match.IsEndTurnButtonEnabled());

    String key("Label_Continue");
    // The match stores its own copy: reassigning key on the next line does not change the stored
    // text.
    m_match.SetContinuePopupText(key);
    key = "changed";
    EXPECT_TRUE(m_match.GetContinuePopupText() == "Label_Continue");
    m_match.SetFailPopupText(String("Label_Fail"));
    EXPECT_TRUE(m_match.GetFailPopupText() == "Label_Fail");

    // Setting both records at once is what makes HasRatings true.
    m_match.SetRatings(RatingRecord(1100, 70, 5), RatingRecord(1120, 72, 6));
    EXPECT_TRUE(m_match.HasRatings());
    EXPECT_EQ(RatingRecord(1100, 70, 5), m_match.GetRatingBefore());
    EXPECT_EQ(RatingRecord(1120, 72, 6), m_match.GetRatingAfter());
}

TEST_F(MatchFacadeTest, LevelIndexReadsTheEmoPointsAlreadyRewarded)
{
    // With FixedProgress, level 4 gives 4 * 10 = 40 points at start.
    m_match.SetLevelIndex(4);
    EXPECT_EQ(4u, m_match.GetLevelIndex());
    EXPECT_EQ(40u, m_match.GetEmoPointsAtStart());
}

TEST_F(MatchFacadeTest, ContextGivesCampaignModeAndGameTime)
{
    // Both values are read from the context on each call: game mode 1 is not a campaign and mode 3
    // is, and the game time passes straight through.
    m_context.gameMode = 1;
    EXPECT_FALSE(m_match.IsCampaign());
    m_context.gameMode = 3;
    EXPECT_TRUE(m_match.IsCampaign());
    m_context.gameTime = 12.5f;
    EXPECT_EQ(12.5f, m_match.GetGameTime());
}
} // namespace

namespace
{
TEST_F(MatchFacadeTest, ComputerPlayerViewReadsTilesPlayersAndMatchValues)
{
    m_match.SetMapGrid(NamedGrid(3, 2));
    // Tiles are stored column by column (index = column * height + row), so column 1, row 1 of a 3
    // x 2 board is index 1 * 2 + 1 = 3, named "tile_004".
    Tile* tile = m_match.GetMapGrid()->TileAt({1, 1});
    tile->SetLayers(2);
    // Owner 2 refers to the seat added below; the view reports owned as true with owner 2.
    tile->SetOwner(2);
    tile->SetTotalSoldiers(9);
    tile->SetActiveSoldiers(4);
    tile->AddCannon();
    tile->SetCannonActive(true);
    tile->SetTotalShells(3);
    tile->SetActiveShells(1);
    // The barrack is added but never made active, and no harvester is added, so the view reports
    // those as false while the cannon was set active.
    tile->AddBarrack();
    // The seat fills slot 2 as a computer player with faction 0 and room slot 2; its credits and
    // difficulty come back through the view's GetPlayer.
    Player* player = m_match.AddPlayer(2, WString(), 0, kPlayerComputer, true, false, 2);
    player->SetCredits(55);
    player->SetAiDifficulty(kAiSkilled);
    m_match.SetCurrentPlayer(2);
    m_match.SetBehaviourSeed(77);

    const MatchAiView view(m_match);
    EXPECT_EQ(3u, view.GetWidth());
    EXPECT_EQ(2u, view.GetHeight());
    EXPECT_TRUE(view.GetTileName(1, 1) == "tile_004");

    const AiMatchTile seen = view.GetTile(1, 1);
    EXPECT_EQ(3u, seen.index);
    EXPECT_EQ(2u, seen.layers);
    EXPECT_TRUE(seen.owned);
    EXPECT_EQ(2u, seen.owner);
    EXPECT_EQ(9u, seen.totalSoldiers);
    EXPECT_EQ(4u, seen.activeSoldiers);
    EXPECT_TRUE(seen.hasCannon);
    EXPECT_TRUE(seen.cannonActive);
    EXPECT_EQ(3u, seen.totalShells);
    EXPECT_EQ(1u, seen.activeShells);
    EXPECT_TRUE(seen.hasBarrack);
    EXPECT_FALSE(seen.barrackActive);
    EXPECT_FALSE(seen.hasHarvester);
    EXPECT_FALSE(seen.harvesterActive);

    // Column 1 sits half a row lower: its north-east neighbour is (2, 1).
    ASSERT_TRUE(view.HasNeighbour(1, 1, kHexNorthEast));
    uint32_t column = 0;
    uint32_t row = 0;
    view.GetNeighbour(1, 1, kHexNorthEast, column, row);
    EXPECT_EQ(2u, column);
    EXPECT_EQ(1u, row);
    // Row 1 is the bottom row of a two-row board, so no tile lies to the south.
    EXPECT_FALSE(view.HasNeighbour(1, 1, kHexSouth));

    // The view counts all three slots even though only slot 2 holds a player.
    EXPECT_EQ(3u, view.GetPlayerCount());
    EXPECT_EQ(2u, view.GetCurrentPlayer());
    EXPECT_EQ(77u, view.GetSeed());
    const AiMatchPlayer seat = view.GetPlayer(2);
    EXPECT_EQ(2u, seat.id);
    EXPECT_EQ(55, seat.credits);
    EXPECT_EQ(kAiSkilled, seat.aiDifficulty);
    EXPECT_EQ(1u, view.GetPlayer(1).id); // an empty slot still has its id
}
} // namespace
