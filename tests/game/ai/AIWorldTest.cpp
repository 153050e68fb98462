/*
 * Checks the AIWorld snapshot the planner works on, built over graphs from an AiTestBoard. A new
 * world starts with every tile record and player slot at defaults, and SetPlayer raises the player
 * count to the highest slot set plus one. The behaviour hash is pinned to fixed readings. Equals
 * sees every field, while EqualsIgnoringActivity skips the per-turn ones. Copies share the board's
 * graph and the tile-set cache until ResetTileSets gives one copy a cache of its own.
 */
#include "game/ai/AIWorld.h"
#include "AiTestBoard.h"
#include "game/ai/TileSets.h"

#include <gtest/gtest.h>

#include <memory>

// The board has nine tiles, yet the loop checks all kMaxTiles records, so records past the board
// must also start cleared.
TEST(AIWorld, StartsClearedWithDefaultSlots)
{
    const AiTestBoard board(3, 3);
    const AIWorld world(board.Graph());
    EXPECT_EQ(world.GetTileCount(), 9);
    EXPECT_EQ(world.GetPlayerCount(), 0u);
    EXPECT_EQ(world.GetActivePlayer(), 0);
    EXPECT_EQ(world.GetRound(), 0);
    EXPECT_EQ(world.GetBehaviourSeed(), 1);
    for (int32_t t = 0; t < kMaxTiles; ++t)
    {
        EXPECT_TRUE(world.Tile(t).Equals(AiTileRecord())) << t;
    }
    for (int32_t s = 0; s < kMaxPlayerSlots; ++s)
    {
        EXPECT_EQ(world.Player(s).credits, 0);
        EXPECT_EQ(world.Player(s).difficulty, 2);
    }
}

// Setting slot 3 alone gives a count of 4, so the count covers gaps. Setting a lower slot later
// keeps it, and the gap slot 2 keeps default credits. Slots -1 and kMaxPlayerSlots are refused
// without touching the count.
TEST(AIWorld, SetPlayerRaisesThePlayerCountAcrossGaps)
{
    const AiTestBoard board(2, 2);
    AIWorld world(board.Graph());
    AIPlayerSlot slot;
    slot.credits = 40;
    EXPECT_TRUE(world.SetPlayer(3, slot));
    EXPECT_EQ(world.GetPlayerCount(), 4u);
    EXPECT_TRUE(world.SetPlayer(1, slot));
    EXPECT_EQ(world.GetPlayerCount(), 4u);
    EXPECT_EQ(world.Player(2).credits, 0);
    EXPECT_FALSE(world.SetPlayer(kMaxPlayerSlots, slot));
    EXPECT_FALSE(world.SetPlayer(-1, slot));
    EXPECT_EQ(world.GetPlayerCount(), 4u);
    world.Reset();
    EXPECT_EQ(world.GetPlayerCount(), 0u);
}

// Both expected values are fixed readings. The first uses a large seed and 70000 credits, where
// the result must wrap in 32 bits; the second uses seed 1 and small credits. Any change to what
// feeds the hash changes them.
TEST(AIWorld, BehaviourHashWrapsIn32Bits)
{
    const AiTestBoard board(2, 2);
    AIWorld world(board.Graph());
    const int32_t credits[] = {0, 1000, 70000};
    for (int32_t s = 0; s < 3; ++s)
    {
        AIPlayerSlot slot;
        slot.credits = credits[s];
        world.SetPlayer(s, slot);
    }
    world.SetBehaviourSeed(123456789);
    world.SetActivePlayer(2);
    EXPECT_EQ(world.GetBehaviourHash(), 1404638239);
    world.SetBehaviourSeed(1);
    world.SetActivePlayer(1);
    world.Player(1).credits = 10;
    world.Player(2).credits = 20;
    EXPECT_EQ(world.GetBehaviourHash(), 3750);
}

// The turn fields (active soldiers, an active cannon, soldiers built this turn) are the only
// changes EqualsIgnoringActivity overlooks. Ownership, counts, player slot fields, the active
// player and the player count break both comparisons.
TEST(AIWorld, ComparisonsWithAndWithoutTheTurnFields)
{
    const AiTestBoard board(3, 3);
    const AIWorld base = board.MakeWorld(2);
    struct Case
    {
        const char* what;
        void (*change)(AIWorld&);
        bool equal;
        bool equalIgnoringActivity;
    };
    const Case cases[] = {
        {"identical", [](AIWorld&) {}, true, true},
        {"active soldiers", [](AIWorld& w) { w.Tile(4).activeSoldiers = 2; }, false, true},
        {"cannon active", [](AIWorld& w) { w.Tile(4).cannonActive = 1; }, false, true},
        {"soldiers built", [](AIWorld& w) { w.Tile(4).soldiersBuiltThisTurn = 1; }, false, true},
        {"soldiers", [](AIWorld& w) { w.Tile(4).soldiers = 2; }, false, false},
        {"owner", [](AIWorld& w) { w.Tile(4).owner = 1; }, false, false},
        {"shells", [](AIWorld& w) { w.Tile(4).shells = 1; }, false, false},
        {"credits", [](AIWorld& w) { w.Player(2).credits = 5; }, false, false},
        {"available taxis", [](AIWorld& w) { w.Player(2).availableTaxis = 1; }, false, false},
        {"active player", [](AIWorld& w) { w.SetActivePlayer(2); }, false, false},
        {"player count", [](AIWorld& w) { w.SetPlayer(3, AIPlayerSlot()); }, false, false},
    };
    for (const Case& c : cases)
    {
        // A fresh copy per case keeps one case's change out of the next.
        AIWorld changed = base;
        c.change(changed);
        EXPECT_EQ(changed.Equals(base), c.equal) << c.what;
        EXPECT_EQ(changed.EqualsIgnoringActivity(base), c.equalIgnoringActivity) << c.what;
    }
}

// The copy adds one strong reference to the same graph, and GetTileSets returns the very cache the
// original built. After tile 0 loses its layers, ResetTileSets makes the copy build a new cache,
// which counts eight live tiles while the original's still counts nine.
TEST(AIWorld, CopiesShareTheGraphAndTheCacheUntilOneChanges)
{
    const AiTestBoard board(3, 3);
    AIWorld world = board.MakeWorld(2);
    TileSets* cache = &world.GetTileSets();
    const int32_t graphUsers = board.Graph().GetStrongCount();
    AIWorld copy = world;
    EXPECT_EQ(board.Graph().GetStrongCount(), graphUsers + 1);
    EXPECT_EQ(&copy.GetTileSets(), cache);

    copy.Tile(0).layers = 0;
    copy.ResetTileSets();
    EXPECT_NE(&copy.GetTileSets(), cache);
    EXPECT_EQ(&world.GetTileSets(), cache);
    EXPECT_EQ(copy.GetTileSets().Global(GlobalSetKind::TilesAlive).Count(), 8);
    EXPECT_EQ(world.GetTileSets().Global(GlobalSetKind::TilesAlive).Count(), 9);
}

TEST(AIWorld, ASharedCacheOutlivesTheSnapshotThatBuiltIt)
{
    const AiTestBoard board(3, 3);
    auto original = std::make_unique<AIWorld>(board.MakeWorld(2));
    original->Tile(4).owner = 2;
    // Asking for one global set first makes sure the cache exists before the copy takes a share of
    // it.
    original->GetTileSets().GetGlobalSet(GlobalSetKind::TilesAlive);
    const AIWorld copy = *original;
    original.reset();
    // Sets not yet computed are computed on the shared cache's own values.
    EXPECT_EQ(copy.GetTileSets().OfPlayer(PlayerSetKind::TilesOwnedBy, 2).Count(), 1);
    EXPECT_EQ(copy.GetTileSets().GetPlayerSet(PlayerSetKind::TilesOwnedBy, 0).Sum(AiTileRecord::kSoldiers),
              0);
}
