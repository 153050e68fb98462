/*
 * Checks the action rules the planner plays by: whether an action is valid, its price and
 * affordability, and what ApplyAction, ApplyActionList, DamageTile and EliminatePlayers do to an
 * AIWorld. Most tests start from the fixture's line of eight tiles and change a few fields. They
 * then call ResetTileSets before checking or applying, because the world caches sets derived from
 * its tiles and direct edits would otherwise be judged against old sets. The elimination tests use
 * a separate three-player line built by ThreePlayers.
 */
#include "game/ai/AiRules.h"
#include "AiTestBoard.h"
#include "VectorCopies.h"
#include "game/ai/TileSets.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// The casts narrow every field to uint8_t, so counts and tiles above 255 would wrap; the largest
// value used here is 200.
AiAction Act(AiActionType type, int count, int tile, int target = 0)
{
    return AiAction{type, static_cast<uint8_t>(count), static_cast<uint8_t>(tile),
                    static_cast<uint8_t>(target)};
}

// A line of eight tiles (tile r touches r - 1 and r + 1). Player 1 (active, 500
// credits) holds 0..4, player 2 holds 5..7 with one soldier on 7.
class Rules : public ::testing::Test
{
protected:
    // Tile 0 holds eight active soldiers and an active barrack, which the soldier, taxi and move
    // cases rely on.
    Rules() : m_board(1, 8), m_world(m_board.MakeWorld(2, 500))
    {
        for (int32_t t = 0; t < 8; ++t)
        {
            m_world.Tile(t).owner = t < 5 ? 1 : 2;
        }
        AiTileRecord& home = m_world.Tile(0);
        home.soldiers = 8;
        home.activeSoldiers = 8;
        home.barrack = 1;
        home.barrackActive = 1;
        m_world.Tile(7).soldiers = 1;
    }

    AiTestBoard m_board;
    AIWorld m_world;
};

} // namespace

TEST_F(Rules, ValidityOfEachActionType)
{
    using A = AiActionType;
    // Each case gives a setup applied to a copy of the fixture, plus the expected verdict. The
    // build limits can be read off the cases. Shells may reach nine (8 + 1 passes, 8 + 2 fails). A
    // tile may build eight soldiers a turn (6 + 2 passes, 6 + 3 fails) and hold at most 16 (15 + 2
    // fails). A player may own three taxis, and only a tile with an active barrack builds them.
    struct Case
    {
        const char* what;
        std::function<void(AIWorld&)> setUp;
        AiAction action;
        bool valid;
    };
    const auto none = [](AIWorld&) {};
    // A walk over own tiles goes at most three steps and may not leave more than 16 on an own
    // target (8 + 8 passes, 9 + 8 fails), while an attack on an enemy neighbour may go past 16. A
    // walk ending on an enemy tile must be a single step. Shells reach from two to five steps
    // away. Taxis need an available taxi and a target at least two steps away, may land on a far
    // enemy tile, and keep the same 16 cap on own tiles.
    const std::vector<Case> cases = {
        {"barrack on own tile", none, Act(A::BuildBarrack, 1, 1), true},
        {"second barrack", none, Act(A::BuildBarrack, 1, 0), false},
        {"barrack on enemy tile", none, Act(A::BuildBarrack, 1, 5), false},
        {"cannon on own tile", none, Act(A::BuildCannon, 1, 1), true},
        {"second cannon", [](AIWorld& w) { w.Tile(1).cannon = 1; }, Act(A::BuildCannon, 1, 1), false},
        {"harvester on own tile", none, Act(A::BuildHarvester, 1, 2), true},
        {"harvester on enemy tile", none, Act(A::BuildHarvester, 1, 6), false},

        {"shells up to nine",
         [](AIWorld& w) { w.Tile(1).cannon = w.Tile(1).cannonActive = 1, w.Tile(1).shells = 8; },
         Act(A::BuildShells, 1, 1), true},
        {"shells past nine",
         [](AIWorld& w) { w.Tile(1).cannon = w.Tile(1).cannonActive = 1, w.Tile(1).shells = 8; },
         Act(A::BuildShells, 2, 1), false},
        {"shells from an inactive cannon", [](AIWorld& w) { w.Tile(1).cannon = 1; },
         Act(A::BuildShells, 1, 1), false},

        {"3 soldiers after 6 built", [](AIWorld& w) { w.Tile(0).soldiersBuiltThisTurn = 6; },
         Act(A::BuildSoldiers, 3, 0), false},
        {"2 soldiers after 6 built", [](AIWorld& w) { w.Tile(0).soldiersBuiltThisTurn = 6; },
         Act(A::BuildSoldiers, 2, 0), true},
        {"2 soldiers onto 15",
         [](AIWorld& w) { w.Tile(0).soldiersBuiltThisTurn = 6, w.Tile(0).soldiers = 15; },
         Act(A::BuildSoldiers, 2, 0), false},
        {"soldiers from an inactive barrack", [](AIWorld& w) { w.Tile(0).barrackActive = 0; },
         Act(A::BuildSoldiers, 1, 0), false},

        {"third taxi", [](AIWorld& w) { w.Player(1).taxis = 2; }, Act(A::BuildTaxies, 1, 0), true},
        {"fourth taxi", [](AIWorld& w) { w.Player(1).taxis = 3; }, Act(A::BuildTaxies, 1, 0), false},
        {"taxi without an active barrack", none, Act(A::BuildTaxies, 1, 1), false},

        {"power harvest", [](AIWorld& w) { w.Tile(2).harvester = w.Tile(2).harvesterActive = 1; },
         Act(A::PowerHarvest, 1, 2), true},
        {"power harvest of a spent harvester", [](AIWorld& w) { w.Tile(2).harvester = 1; },
         Act(A::PowerHarvest, 1, 2), false},

        {"move to own neighbour reaching 16", [](AIWorld& w) { w.Tile(1).soldiers = 8; },
         Act(A::MoveSoldiers, 8, 0, 1), true},
        {"move to own neighbour reaching 17", [](AIWorld& w) { w.Tile(1).soldiers = 9; },
         Act(A::MoveSoldiers, 8, 0, 1), false},
        {"attack an enemy neighbour past 16",
         [](AIWorld& w) { w.Tile(4).soldiers = w.Tile(4).activeSoldiers = 16, w.Tile(5).soldiers = 16; },
         Act(A::MoveSoldiers, 16, 4, 5), true},
        {"walk three steps through own tiles", none, Act(A::MoveSoldiers, 2, 0, 3), true},
        {"walk four steps", none, Act(A::MoveSoldiers, 2, 0, 4), false},
        {"walk through an enemy tile", [](AIWorld& w) { w.Tile(1).owner = 2; }, Act(A::MoveSoldiers, 2, 0, 2),
         false},
        {"walk onto a gone tile", [](AIWorld& w) { w.Tile(1).Clear(); }, Act(A::MoveSoldiers, 2, 0, 1),
         false},
        {"walk two steps onto an enemy tile",
         [](AIWorld& w) { w.Tile(4).soldiers = w.Tile(4).activeSoldiers = 3; }, Act(A::MoveSoldiers, 2, 4, 6),
         false},
        {"walk two steps reaching 17", [](AIWorld& w) { w.Tile(2).soldiers = 10; },
         Act(A::MoveSoldiers, 7, 0, 2), false},
        {"move more than the active soldiers", [](AIWorld& w) { w.Tile(0).activeSoldiers = 3; },
         Act(A::MoveSoldiers, 4, 0, 1), false},
        {"move onto the same tile", none, Act(A::MoveSoldiers, 1, 0, 0), false},

        {"shell two steps away", [](AIWorld& w) { w.Tile(3).activeShells = 1; }, Act(A::UseShells, 1, 3, 5),
         true},
        {"shell five steps away", [](AIWorld& w) { w.Tile(2).activeShells = 1; }, Act(A::UseShells, 1, 2, 7),
         true},
        {"shell a neighbour", [](AIWorld& w) { w.Tile(4).activeShells = 1; }, Act(A::UseShells, 1, 4, 5),
         false},
        {"shell six steps away", [](AIWorld& w) { w.Tile(1).activeShells = 1; }, Act(A::UseShells, 1, 1, 7),
         false},
        {"more shells than are active", [](AIWorld& w) { w.Tile(3).activeShells = 1; },
         Act(A::UseShells, 2, 3, 5), false},
        {"shell a gone tile", [](AIWorld& w) { w.Tile(3).activeShells = 1, w.Tile(6).Clear(); },
         Act(A::UseShells, 1, 3, 6), false},

        {"taxi two steps away", [](AIWorld& w) { w.Player(1).availableTaxis = 1; }, Act(A::UseTaxi, 8, 0, 2),
         true},
        {"taxi without an available taxi", none, Act(A::UseTaxi, 8, 0, 2), false},
        {"taxi to a neighbour", [](AIWorld& w) { w.Player(1).availableTaxis = 1; }, Act(A::UseTaxi, 8, 0, 1),
         false},
        {"taxi to an own tile reaching 17",
         [](AIWorld& w) { w.Player(1).availableTaxis = 1, w.Tile(4).soldiers = 9; }, Act(A::UseTaxi, 8, 0, 4),
         false},
        {"taxi to a far enemy tile",
         [](AIWorld& w) { w.Player(1).availableTaxis = 1, w.Tile(7).soldiers = 16; },
         Act(A::UseTaxi, 8, 0, 7), true},

        {"end of turn", none, Act(A::EndTurn, 1, 0), true},
        {"end of turn with nobody left",
         [](AIWorld& w)
         {
             // The chained assignment clears both the soldiers and the barrack on tile 0; with
             // tile 7's soldier gone too, no tile holds a soldier or a building, and the end of
             // turn is refused.
             w.Tile(0).soldiers = w.Tile(0).barrack = 0;
             w.Tile(7).soldiers = 0;
         },
         Act(A::EndTurn, 1, 0), false},

        {"unknown type", none, AiAction{static_cast<AiActionType>(11), 1, 1, 0}, false},
        {"tile beyond the board", none, Act(A::BuildCannon, 1, 8), false},
        {"tile beyond the graph arrays", none, Act(A::BuildCannon, 1, 200), false},
        {"target beyond the board", [](AIWorld& w) { w.Player(1).availableTaxis = 1; },
         Act(A::UseTaxi, 1, 0, 121), false},
    };
    // Resetting after setUp makes validity be judged on sets built from the changed tiles, not on
    // a cache shared with m_world.
    for (const Case& c : cases)
    {
        AIWorld world = m_world;
        c.setUp(world);
        world.ResetTileSets();
        EXPECT_EQ(IsActionValid(c.action, world), c.valid) << c.what;
    }
}

// Read together with the build test's credit arithmetic, a cannon costs 25 and a soldier 2, and
// the cost scales with the count. With 24 credits, the cannon is out of reach, 8 soldiers cost 16
// and pass, and 13 cost 26 and fail.
TEST_F(Rules, PricesAndAffordability)
{
    EXPECT_STREQ(GetActionName(AiActionType::BuildTaxies), "BuildTaxies");
    EXPECT_STREQ(GetActionName(AiActionType::EndTurn), "EndTurn");
    const int32_t prices[] = {10, 25, 5, 20, 2, 50, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < kAiActionTypeCount; ++i)
    {
        EXPECT_EQ(GetActionPrice(static_cast<AiActionType>(i)), prices[i]) << i;
    }
    EXPECT_TRUE(IsMoveKindAction(Act(AiActionType::UseTaxi, 1, 0, 2)));
    EXPECT_FALSE(IsMoveKindAction(Act(AiActionType::PowerHarvest, 1, 0)));

    m_world.Player(1).credits = 24;
    EXPECT_FALSE(IsActionAffordable(Act(AiActionType::BuildCannon, 1, 1), m_world));
    EXPECT_TRUE(IsActionAffordable(Act(AiActionType::BuildSoldiers, 8, 0), m_world));
    EXPECT_FALSE(IsActionAffordable(Act(AiActionType::BuildSoldiers, 13, 0), m_world));

    const AIWorld before = m_world;
    // Neither an unaffordable action nor an invalid one changes anything, credits included.
    EXPECT_FALSE(ApplyAction(Act(AiActionType::BuildCannon, 1, 1), m_world));
    EXPECT_FALSE(ApplyAction(Act(AiActionType::BuildBarrack, 1, 0), m_world));
    EXPECT_TRUE(m_world.Equals(before));
}

// Credits fall by each action's price times its count: two shells at 20 make 40, and three
// soldiers at 2 make 6. Everything built stays inactive until the next turn: the barrack, both
// shells, the three soldiers and the taxi. Tile 0 therefore has 11 soldiers but still only 8
// active.
TEST_F(Rules, BuildEffectsPayAndStayInactiveThisTurn)
{
    m_world.Tile(1).cannon = m_world.Tile(1).cannonActive = 1;
    const std::vector<AiAction> list = {
        Act(AiActionType::BuildBarrack, 1, 2), Act(AiActionType::BuildHarvester, 1, 3),
        Act(AiActionType::BuildShells, 2, 1),  Act(AiActionType::BuildSoldiers, 3, 0),
        Act(AiActionType::BuildTaxies, 1, 0),  Act(AiActionType::BuildCannon, 1, 4),
    };
    ASSERT_TRUE(ApplyActionList(ToVector(list), m_world));
    EXPECT_EQ(m_world.Player(1).credits, 500 - 10 - 5 - 40 - 6 - 50 - 25);
    EXPECT_EQ(m_world.Tile(2).barrack, 1);
    EXPECT_EQ(m_world.Tile(2).barrackActive, 0);
    EXPECT_EQ(m_world.Tile(3).harvester, 1);
    EXPECT_EQ(m_world.Tile(1).shells, 2);
    EXPECT_EQ(m_world.Tile(1).activeShells, 0);
    EXPECT_EQ(m_world.Tile(0).soldiers, 11);
    EXPECT_EQ(m_world.Tile(0).activeSoldiers, 8);
    EXPECT_EQ(m_world.Tile(0).soldiersBuiltThisTurn, 3);
    EXPECT_EQ(m_world.Player(1).taxis, 1);
    EXPECT_EQ(m_world.Player(1).availableTaxis, 0);
    EXPECT_EQ(m_world.Tile(4).cannon, 1);
    // New soldiers cannot walk yet.
    EXPECT_FALSE(ApplyAction(Act(AiActionType::MoveSoldiers, 9, 0, 1), m_world));
}

// The second harvester on tile 1 fails, so the one on tile 2 never runs; only the first was paid
// for, leaving 500 - 5 = 495.
TEST_F(Rules, ActionListStopsAtTheFirstFailure)
{
    const std::vector<AiAction> list = {Act(AiActionType::BuildHarvester, 1, 1),
                                        Act(AiActionType::BuildHarvester, 1, 1),
                                        Act(AiActionType::BuildHarvester, 1, 2)};
    EXPECT_FALSE(ApplyActionList(ToVector(list), m_world));
    EXPECT_EQ(m_world.Tile(1).harvester, 1);
    EXPECT_EQ(m_world.Tile(2).harvester, 0);
    EXPECT_EQ(m_world.Player(1).credits, 495);
}

// Survivors are the difference between the sides. 4 against 4 leaves the attacker owning an empty
// tile, so a tie goes to the attacker. 3 against 4 leaves the defender with one, 6 against 4
// leaves the attacker with two, and 1 against none takes the tile with one. In every case the
// mover's tile is emptied and nobody on the fought-over tile is active.
TEST_F(Rules, FightsOnEnteringAnEnemyTile)
{
    struct Case
    {
        int attackers;
        int defenders;
        int owner;
        int soldiers;
    };
    const Case cases[] = {{4, 4, 1, 0}, {3, 4, 2, 1}, {6, 4, 1, 2}, {1, 0, 1, 1}};
    for (const Case& c : cases)
    {
        AIWorld world = m_world;
        world.Tile(4).soldiers = world.Tile(4).activeSoldiers = static_cast<uint8_t>(c.attackers);
        world.Tile(5).soldiers = static_cast<uint8_t>(c.defenders);
        world.Tile(5).barrack = 1; // buildings change hands as they are
        world.ResetTileSets();
        ASSERT_TRUE(ApplyAction(Act(AiActionType::MoveSoldiers, c.attackers, 4, 5), world)) << c.attackers;
        EXPECT_EQ(world.Tile(4).soldiers, 0);
        EXPECT_EQ(world.Tile(4).activeSoldiers, 0);
        EXPECT_EQ(world.Tile(5).owner, c.owner) << c.attackers << " vs " << c.defenders;
        EXPECT_EQ(world.Tile(5).soldiers, c.soldiers) << c.attackers << " vs " << c.defenders;
        EXPECT_EQ(world.Tile(5).barrack, 1);
        EXPECT_EQ(world.Tile(5).activeSoldiers, 0);
    }

    // Onto an own tile the soldiers just join (and may not move on this turn).
    ASSERT_TRUE(ApplyAction(Act(AiActionType::MoveSoldiers, 5, 0, 2), m_world));
    EXPECT_EQ(m_world.Tile(2).soldiers, 5);
    EXPECT_EQ(m_world.Tile(2).activeSoldiers, 0);
    // Three stay behind on tile 0: 8 - 5.
    EXPECT_EQ(m_world.Tile(0).soldiers, 3);
}

// Eight soldiers fly six steps onto enemy tile 6, which has no soldiers, and take it. The flight
// spends the taxi, so both the owned count and the available count drop by one.
TEST_F(Rules, TaxiFlightUsesUpTheTaxi)
{
    m_world.Player(1).taxis = 2;
    m_world.Player(1).availableTaxis = 1;
    m_world.Tile(7).soldiers = 2;
    m_world.ResetTileSets();
    ASSERT_TRUE(ApplyAction(Act(AiActionType::UseTaxi, 8, 0, 6), m_world));
    EXPECT_EQ(m_world.Tile(6).owner, 1);
    EXPECT_EQ(m_world.Tile(6).soldiers, 8);
    EXPECT_EQ(m_world.Player(1).taxis, 1);
    EXPECT_EQ(m_world.Player(1).availableTaxis, 0);
}

// The first shell takes tile 6 from three layers to two and from twelve soldiers to seven. The
// active count is capped at what remains (7, not 9 - 5 = 4), and the cannon's shells and active
// shells each drop by one. Two more shells then take the last two layers and leave the tile
// neutral.
TEST_F(Rules, ShellsTakeALayerAndFiveSoldiers)
{
    m_world.Tile(2).cannon = 1;
    m_world.Tile(2).shells = 3;
    m_world.Tile(2).activeShells = 3;
    m_world.Tile(6).soldiers = 12;
    m_world.Tile(6).activeSoldiers = 9;
    m_world.ResetTileSets();
    ASSERT_TRUE(ApplyAction(Act(AiActionType::UseShells, 1, 2, 6), m_world));
    EXPECT_EQ(m_world.Tile(6).layers, 2);
    EXPECT_EQ(m_world.Tile(6).soldiers, 7);
    EXPECT_EQ(m_world.Tile(6).activeSoldiers, 7);
    EXPECT_EQ(m_world.Tile(2).shells, 2);
    EXPECT_EQ(m_world.Tile(2).activeShells, 2);

    ASSERT_TRUE(ApplyAction(Act(AiActionType::UseShells, 2, 2, 6), m_world));
    EXPECT_EQ(m_world.Tile(6).layers, 0);
    EXPECT_EQ(m_world.Tile(6).owner, 0);
    EXPECT_EQ(m_world.Tile(2).shells, 0);
}

TEST_F(Rules, AOneLayerTileCollapsesWithItsOneLayerChain)
{
    // Layers along the line: 3 1 1 1 2 1 1 3 (0 and 7 aside); the chain 1..3 falls, 5..6 stays.
    const int layers[] = {3, 1, 1, 1, 2, 1, 1, 3};
    for (int32_t t = 0; t < 8; ++t)
    {
        m_world.Tile(t).layers = static_cast<uint8_t>(layers[t]);
    }
    DamageTile(2, m_world);
    const int after[] = {3, 0, 0, 0, 2, 1, 1, 3};
    for (int32_t t = 0; t < 8; ++t)
    {
        EXPECT_EQ(m_world.Tile(t).layers, after[t]) << t;
    }
    EXPECT_EQ(m_world.Tile(2).owner, 0);
    // Damaging two-layer tile 4 only lowers it to one layer, and its one-layer neighbour 5 stays,
    // so a chain falls only from a tile that loses its last layer.
    DamageTile(2, m_world);
    DamageTile(4, m_world);
    EXPECT_EQ(m_world.Tile(4).layers, 1);
    EXPECT_EQ(m_world.Tile(5).layers, 1);
}

TEST_F(Rules, PowerHarvestCollapsesOneLayerNeighboursFirst)
{
    // Harvester on 3 between a one-layer chain (2, 1) and a two-layer tile (4).
    m_world.Tile(1).layers = 1;
    m_world.Tile(2).layers = 1;
    m_world.Tile(3).harvester = m_world.Tile(3).harvesterActive = 1;
    m_world.Tile(4).layers = 2;
    m_world.ResetTileSets();
    ASSERT_TRUE(ApplyAction(Act(AiActionType::PowerHarvest, 1, 3), m_world));
    // The harvester tile 3 ends with no layers, and the one-layer chain 2 and 1 falls with it.
    // Two-layer tile 4 loses one layer but stays player 1's, and tiles 5 to 7 keep their three.
    const int after[] = {3, 0, 0, 0, 1, 3, 3, 3};
    for (int32_t t = 0; t < 8; ++t)
    {
        EXPECT_EQ(m_world.Tile(t).layers, after[t]) << t;
    }
    EXPECT_EQ(m_world.Tile(4).owner, 1);
}

TEST_F(Rules, SimulatedEndOfTurn)
{
    // Player 2 harvests on 6 (5 has one layer left, 7 has three); player 1's turn
    // fields are wiped, player 2's refreshed.
    m_world.Tile(5).layers = 1;
    m_world.Tile(6).harvester = 1;
    m_world.Tile(6).cannon = 1;
    m_world.Tile(6).shells = 4;
    m_world.Tile(6).barrack = 1;
    m_world.Tile(7).soldiersBuiltThisTurn = 1;
    m_world.Tile(0).soldiersBuiltThisTurn = 2;
    m_world.Player(1).availableTaxis = 1;
    m_world.Player(1).taxis = 1;
    m_world.Player(2).taxis = 2;
    m_world.Player(2).credits = 7;
    m_world.ResetTileSets();

    // Ending player 1's turn runs the start of player 2's: the harvester on 6 takes a layer from 6
    // and from each neighbour, so one-layer tile 5 goes neutral while 6 and 7 drop to two.
    ASSERT_TRUE(ApplyAction(Act(AiActionType::EndTurn, 1, 0), m_world));
    EXPECT_EQ(m_world.GetActivePlayer(), 2);
    EXPECT_EQ(m_world.Tile(5).layers, 0);
    EXPECT_EQ(m_world.Tile(5).owner, 0);
    EXPECT_EQ(m_world.Tile(6).layers, 2);
    EXPECT_EQ(m_world.Tile(7).layers, 2);
    // Three harvested tiles pay 6; seven tiles remain: 23 more; plus 10.
    EXPECT_EQ(m_world.Player(2).credits, 7 + 6 + 23 + 10);
    EXPECT_EQ(m_world.Player(1).credits, 500);
    // Player 2's available taxis refill to the number it owns, while player 1's are wiped.
    EXPECT_EQ(m_world.Player(2).availableTaxis, 2);
    EXPECT_EQ(m_world.Player(1).availableTaxis, 0);

    // Every building player 2 has on tile 6 turns active, and its soldier on 7 becomes free to
    // move. Player 1's tile 0 loses all its activity and its build count.
    const AiTileRecord& harvester = m_world.Tile(6);
    EXPECT_EQ(harvester.harvesterActive, 1);
    EXPECT_EQ(harvester.cannonActive, 1);
    EXPECT_EQ(harvester.barrackActive, 1);
    EXPECT_EQ(harvester.activeShells, 4); // the full count from now on
    EXPECT_EQ(m_world.Tile(7).activeSoldiers, 1);
    EXPECT_EQ(m_world.Tile(7).soldiersBuiltThisTurn, 0);
    EXPECT_EQ(m_world.Tile(0).activeSoldiers, 0);
    EXPECT_EQ(m_world.Tile(0).barrackActive, 0);
    EXPECT_EQ(m_world.Tile(0).soldiersBuiltThisTurn, 0);

    // And back to player 1, who has no harvest: seven tiles pay 23, plus 10.
    ASSERT_TRUE(ApplyAction(Act(AiActionType::EndTurn, 1, 0), m_world));
    EXPECT_EQ(m_world.GetActivePlayer(), 1);
    EXPECT_EQ(m_world.Player(1).credits, 500 + 23 + 10);
    // On player 1's turn, tile 0's eight soldiers are active again.
    EXPECT_EQ(m_world.Tile(0).activeSoldiers, 8);
}

// Active player 0 is not in the list of players, so the turn passes to the first listed player, 1.
TEST_F(Rules, EndOfTurnFromOutsideTheListGoesToItsFirstMember)
{
    m_world.SetActivePlayer(0);
    m_world.ResetTileSets();
    ASSERT_TRUE(ApplyAction(Act(AiActionType::EndTurn, 1, 0), m_world));
    EXPECT_EQ(m_world.GetActivePlayer(), 1);
}

namespace
{

// Three players on a line of six: 1 on 0..1, 2 on 2..3 (one soldier on 3), 3 on 4..5.
AIWorld ThreePlayers(const AiTestBoard& board)
{
    AIWorld world = board.MakeWorld(3);
    const int owners[] = {1, 1, 2, 2, 3, 3};
    for (int32_t t = 0; t < 6; ++t)
    {
        world.Tile(t).owner = static_cast<uint8_t>(owners[t]);
    }
    world.Tile(1).soldiers = world.Tile(1).activeSoldiers = 5;
    world.Tile(3).soldiers = 1;
    // Player 3 has no soldiers; only this barrack keeps it in the game, as the test that removes
    // the barrack shows.
    world.Tile(5).barrack = 1;
    world.Player(1).credits = 10;
    world.Player(2).credits = 30;
    world.Player(2).taxis = 2;
    return world;
}

} // namespace

// Player 2's only unit was the soldier on tile 3. Once it is shelled, player 2 leaves the list and
// player 1 takes everything: 30 credits on top of its own 10, both taxis, and tiles 2 and 3. Tile
// 3 keeps the two layers the shell left.
TEST(RulesElimination, ALastUnitLostHandsEverythingToTheActingPlayer)
{
    const AiTestBoard board(1, 6);
    AIWorld world = ThreePlayers(board);
    world.Player(3).availableTaxis = 0;
    // Shelling 3 kills player 2's last soldier.
    world.Tile(0).cannon = 1;
    world.Tile(0).activeShells = world.Tile(0).shells = 1;
    ASSERT_TRUE(ApplyAction(Act(AiActionType::UseShells, 1, 0, 3), world));
    EXPECT_FALSE(world.GetTileSets().GetPlayerList().Contains(2));
    EXPECT_EQ(world.Player(1).credits, 40);
    EXPECT_EQ(world.Player(1).taxis, 2);
    EXPECT_EQ(world.Player(2).credits, 0);
    EXPECT_EQ(world.Player(2).taxis, 0);
    EXPECT_EQ(world.Tile(2).owner, 1);
    EXPECT_EQ(world.Tile(3).owner, 1);
    EXPECT_EQ(world.Tile(3).layers, 2);
}

// Player 1 has no soldiers and only the harvester, so harvesting takes a layer from neighbour 1
// and player 1 drops out. Its tiles go neutral and its credits fall to zero, and none of it passes
// to player 2, which keeps its 30.
TEST(RulesElimination, AnActingPlayerThatDropsOutLeavesNeutralTiles)
{
    const AiTestBoard board(1, 6);
    AIWorld world = ThreePlayers(board);
    // Player 1 power-harvests its only building on 0 after sending its soldiers away.
    world.Tile(1).soldiers = world.Tile(1).activeSoldiers = 0;
    world.Tile(0).harvester = world.Tile(0).harvesterActive = 1;
    world.Tile(1).layers = 3;
    world.ResetTileSets();
    ASSERT_TRUE(ApplyAction(Act(AiActionType::PowerHarvest, 1, 0), world));
    EXPECT_EQ(world.Tile(1).layers, 2);
    EXPECT_EQ(world.Tile(1).owner, 0);
    EXPECT_EQ(world.Player(1).credits, 0);
    EXPECT_EQ(world.Player(2).credits, 30);
}

// With player 3 already out, killing player 2 leaves a single player, so no handover happens:
// player 2 keeps its credits and tile 2.
TEST(RulesElimination, NothingIsHandedOverWhenFewerThanTwoRemain)
{
    const AiTestBoard board(1, 6);
    AIWorld world = ThreePlayers(board);
    world.Tile(5).barrack = 0; // player 3 is already out
    world.Tile(0).cannon = 1;
    world.Tile(0).activeShells = world.Tile(0).shells = 1;
    world.ResetTileSets();
    ASSERT_TRUE(ApplyAction(Act(AiActionType::UseShells, 1, 0, 3), world));
    EXPECT_EQ(world.GetTileSets().GetPlayerList().Count(), 1);
    EXPECT_EQ(world.Player(2).credits, 30);
    EXPECT_EQ(world.Tile(2).owner, 2);

    // EliminatePlayers alone: nothing to do when nobody dropped out.
    PlayerList same = world.GetTileSets().GetPlayerList();
    const AIWorld before = world;
    EliminatePlayers(same, world);
    EXPECT_TRUE(world.Equals(before));
}
