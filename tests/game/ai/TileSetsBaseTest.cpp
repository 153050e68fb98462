#include "RoomSnapshot.h"
#include "game/ai/AIPlanner.h"
#include "game/ai/AiRules.h"
#include "game/ai/TileSets.h"
#include "game/ai/WorldScore.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Every named set of `shared` (whose cache took what it could from the cache of
// the snapshot it was changed from) against the same set of `fresh` (computed
// from nothing), the sets of each player's predicted turn included.
void ExpectSameSets(const AIWorld& shared, const AIWorld& fresh, const std::string& where, bool predicted)
{
    TileSets& a = shared.GetTileSets();
    TileSets& b = fresh.GetTileSets();
    for (int32_t k = 0; k < static_cast<int32_t>(GlobalSetKind::Count); ++k)
    {
        const auto kind = static_cast<GlobalSetKind>(k);
        EXPECT_TRUE(a.Global(kind) == b.Global(kind)) << where << ": " << GetSetName(kind);
    }
    for (int32_t slot = 0; slot < kMaxPlayerSlots; ++slot)
    {
        for (int32_t k = 0; k < static_cast<int32_t>(PlayerSetKind::Count); ++k)
        {
            const auto kind = static_cast<PlayerSetKind>(k);
            EXPECT_TRUE(a.OfPlayer(kind, slot) == b.OfPlayer(kind, slot))
                << where << ": " << GetSetName(kind) << " of " << slot;
        }
        for (int32_t k = 0; k < static_cast<int32_t>(UnitSetKind::Count); ++k)
        {
            const auto kind = static_cast<UnitSetKind>(k);
            EXPECT_TRUE(a.OfUnit(kind, slot) == b.OfUnit(kind, slot))
                << where << ": " << GetSetName(kind) << " of " << slot;
        }
        if (predicted)
        {
            ExpectSameSets(a.GetPredictedWorld(slot), b.GetPredictedWorld(slot),
                           where + ", predicted turn of " + std::to_string(slot), false);
        }
    }
    for (int32_t tile = 0; tile < shared.GetTileCount(); ++tile)
    {
        for (int32_t k = 0; k < static_cast<int32_t>(PerTileSetKind::Count); ++k)
        {
            const auto kind = static_cast<PerTileSetKind>(k);
            EXPECT_TRUE(a.OfTile(kind, tile) == b.OfTile(kind, tile))
                << where << ": " << GetSetName(kind) << " of tile " << tile;
        }
    }
}

TEST(TileSetsBase, SetsTakenFromTheSnapshotBeforeAnActionEqualThoseComputedAfresh)
{
    // Expert play on two room maps: after every action of every plan, the changed
    // snapshot (scored first, so its sets come through its base) against a copy
    // that computes everything itself.
    for (const char* name : {"Crossroads", "FourCorners"})
    {
        const auto map = RoomSnapshot::ReadMap(std::string(VANTORR_LEVELS_DIR) + "/rooms/" + name + ".map");
        ASSERT_TRUE(map) << name;
        RoomSnapshot snapshot = RoomSnapshot::StartOf(*map);
        AIWorld world = snapshot.world;
        AIPlanner planner;
        for (int turn = 0; turn < 8 && world.GetTileSets().GetPlayerList().Count() > 1; ++turn)
        {
            world.Player(world.GetActivePlayer()).difficulty = 2;
            ScoreWorldFor(world, world.GetActivePlayer());
            planner.Think(world);
            int step = 0;
            for (const AiAction& action : planner.GetPlan())
            {
                AIWorld next(world);
                ASSERT_TRUE(ApplyAction(action, next));
                ScoreWorldFor(next, next.GetActivePlayer());
                ExpectSameSets(next, next.MakeDetachedCopy(),
                               std::string(name) + " turn " + std::to_string(turn) + " action " +
                                   std::to_string(step++),
                               true);
                world = next;
            }
        }
    }
}

} // namespace
