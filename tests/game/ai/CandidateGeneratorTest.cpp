/*
 * Tests each CandidateGenerator method on its own, on a single column of eight tiles where graph
 * index and row coincide. The fixture sets up the world, and each test then edits soldiers, taxis,
 * cannons, buildings or owners on it. Generate resets the world's tile sets, runs one generator
 * through a pointer to member and turns each candidate's actions into a std::vector so gtest can
 * compare and print them. Has needs an exact match, so the order of actions inside a list matters.
 * Some tests also replay each list on a copy of the world to check its effect.
 */
#include "game/ai/CandidateGenerator.h"
#include "AiTestBoard.h"
#include "VectorCopies.h"
#include "game/ai/AIPlanner.h"
#include "game/ai/AiRules.h"
#include "game/ai/TileSets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using A = AiActionType;
using Actions = std::vector<AiAction>;

// Count, tile and target are narrowed to uint8_t; every value these tests pass is below 256.
AiAction Act(AiActionType type, int count, int tile, int target = 0)
{
    return AiAction{type, static_cast<uint8_t>(count), static_cast<uint8_t>(tile),
                    static_cast<uint8_t>(target)};
}

// A line of eight tiles (tile r touches r - 1 and r + 1), three layers each.
// Player 1 (active, 100 credits) holds 0..3, player 2 holds 4..7.
class Generators : public ::testing::Test
{
protected:
    // m_board is declared before m_world, so it is already built when MakeWorld is called here;
    // swapping the two members would read an unbuilt board.
    Generators() : m_board(1, 8), m_world(m_board.MakeWorld(2, 100))
    {
        for (int32_t t = 0; t < 8; ++t)
        {
            m_world.Tile(t).owner = t < 4 ? 1 : 2;
        }
        // The enemy's single soldier on end tile 7 guards tile 6 in the taxi test and is a
        // finishing-strike target; tests that need it gone set it to zero.
        Soldiers(7, 1);
    }

    // Soldiers on a tile; the active player's are all active.
    void Soldiers(int32_t tile, int count)
    {
        AiTileRecord& record = m_world.Tile(tile);
        record.soldiers = static_cast<uint8_t>(count);
        // Whether soldiers count as active follows the owner at call time, so a tile's owner must
        // be changed before Soldiers is called on it, as the chain attack test does for tile 6.
        record.activeSoldiers = record.owner == 1 ? static_cast<uint8_t>(count) : 0;
    }

    // Both the total and the available count are set, so every taxi can be used this turn.
    void Taxis(int count)
    {
        m_world.Player(1).taxis = count;
        m_world.Player(1).availableTaxis = count;
    }

    void Cannon(int32_t tile, int activeShells)
    {
        AiTileRecord& record = m_world.Tile(tile);
        // The cannon is built and active, and its shells all count as active shells.
        record.cannon = record.cannonActive = 1;
        record.shells = record.activeShells = static_cast<uint8_t>(activeShells);
    }

    std::vector<Actions> Generate(void (CandidateGenerator::*generator)())
    {
        // Tests change tiles after construction and some call Generate twice with edits in
        // between, so the derived tile sets are rebuilt before every run.
        m_world.ResetTileSets();
        Vector<AiCandidate> candidates;
        CandidateGenerator generate(m_planner, m_world, candidates);
        (generate.*generator)();
        std::vector<Actions> lists;
        for (const AiCandidate& candidate : candidates)
        {
            lists.push_back(ToStd(candidate.actions));
        }
        return lists;
    }

    static bool Has(const std::vector<Actions>& lists, const Actions& actions)
    {
        return std::find(lists.begin(), lists.end(), actions) != lists.end();
    }

    AiTestBoard m_board;
    AIWorld m_world;
    AIPlanner m_planner;
};

} // namespace

TEST_F(Generators, SoldierShiftsMoveOneSoldierToEveryOtherOwnTile)
{
    Soldiers(0, 2);
    Soldiers(1, 2);
    const auto lists = Generate(&CandidateGenerator::GenerateSoldierShifts);
    // Two loaded tiles times three other own tiles among 0..3 gives 6 single-soldier moves; a move
    // onto its own tile must not appear.
    EXPECT_EQ(lists.size(), 6u);
    for (const int from : {0, 1})
    {
        for (int to = 0; to < 4; ++to)
        {
            EXPECT_EQ(Has(lists, {Act(A::MoveSoldiers, 1, from, to)}), from != to) << from << " -> " << to;
        }
    }
}

TEST_F(Generators, DefencesBringTheDefendersToOneAboveTheThreat)
{
    // Three enemy soldiers next to tile 3, which has an active barrack and no
    // soldiers; two own tiles within walking range hold two each.
    Soldiers(4, 3);
    Soldiers(1, 2);
    Soldiers(2, 2);
    m_world.Tile(3).barrack = m_world.Tile(3).barrackActive = 1;
    const auto lists = Generate(&CandidateGenerator::GenerateDefences);
    ASSERT_FALSE(lists.empty());
    bool buildOnly = false;
    bool walkOnly = false;
    bool mixed = false;
    for (const Actions& list : lists)
    {
        // Each list is applied to a fresh copy, so one candidate's moves cannot change the check
        // on the next.
        AIWorld world = m_world;
        ASSERT_TRUE(ApplyActionList(ToVector(list), world));
        // The threat is 3, so every candidate must leave exactly 4 defenders on tile 3.
        EXPECT_EQ(world.Tile(3).soldiers, 4);
        const bool builds = list.front().type == A::BuildSoldiers;
        buildOnly |= builds && list.size() == 1;
        walkOnly |= !builds;
        mixed |= builds && list.size() > 1;
    }
    EXPECT_TRUE(buildOnly);
    EXPECT_TRUE(walkOnly);
    EXPECT_TRUE(mixed);
    // Either walking order of the two pairs of soldiers is accepted.
    EXPECT_TRUE(Has(lists, {Act(A::MoveSoldiers, 2, 2, 3), Act(A::MoveSoldiers, 2, 1, 3)}) ||
                Has(lists, {Act(A::MoveSoldiers, 2, 1, 3), Act(A::MoveSoldiers, 2, 2, 3)}));
}

TEST_F(Generators, TaxiAttacksTargetNeutralTilesWithTheirSoldiers)
{
    for (int32_t t = 2; t < 6; ++t)
    {
        // Tiles 2 to 5 become neutral; the soldiers later put on tile 4 get no active count
        // because owner 0 is not the active player.
        m_world.Tile(t).owner = 0;
    }
    Soldiers(4, 2);
    Soldiers(0, 5);
    Taxis(1);
    const auto lists = Generate(&CandidateGenerator::GenerateTaxiAttacks);
    // Both a two-soldier and a five-soldier flight onto neutral tile 4 must be offered.
    EXPECT_TRUE(Has(lists, {Act(A::UseTaxi, 2, 0, 4)}));
    EXPECT_TRUE(Has(lists, {Act(A::UseTaxi, 5, 0, 4)}));
    EXPECT_TRUE(Has(lists, {Act(A::UseTaxi, 1, 0, 3)}));
    // Empty tile 6 is guarded by the soldier on 7: one to match it and one more.
    EXPECT_TRUE(Has(lists, {Act(A::UseTaxi, 2, 0, 6)}));
    EXPECT_FALSE(Has(lists, {Act(A::UseTaxi, 1, 0, 6)}));
    // Never onto a neighbour.
    EXPECT_FALSE(Has(lists, {Act(A::UseTaxi, 1, 0, 1)}));

    Taxis(0);
    // With no taxis, no taxi attack is generated.
    EXPECT_TRUE(Generate(&CandidateGenerator::GenerateTaxiAttacks).empty());
}

TEST_F(Generators, FinishingStrikeNeedsATaxiPerEnemyTile)
{
    Soldiers(0, 5);
    Soldiers(6, 1);
    Taxis(1);
    // Enemy soldiers stand on tiles 6 and 7, so one taxi is not enough for a finishing strike.
    EXPECT_TRUE(Generate(&CandidateGenerator::GenerateFinishingStrikes).empty());

    Taxis(2);
    const auto lists = Generate(&CandidateGenerator::GenerateFinishingStrikes);
    // With two taxis, both orders of the two single-soldier flights are offered.
    EXPECT_TRUE(Has(lists, {Act(A::UseTaxi, 1, 0, 6), Act(A::UseTaxi, 1, 0, 7)}));
    EXPECT_TRUE(Has(lists, {Act(A::UseTaxi, 1, 0, 7), Act(A::UseTaxi, 1, 0, 6)}));
}

TEST_F(Generators, TaxiHarvestRaidFliesInAndBuildsAHarvester)
{
    Soldiers(0, 3);
    Taxis(1);
    const auto lists = Generate(&CandidateGenerator::GenerateTaxiHarvestRaids);
    EXPECT_TRUE(Has(lists, {Act(A::UseTaxi, 1, 0, 7), Act(A::BuildHarvester, 1, 7)}));
    EXPECT_TRUE(Has(lists, {Act(A::UseTaxi, 1, 0, 5), Act(A::BuildHarvester, 1, 5)}));
    // The raid is flown onto enemy tiles 7 and 5, never onto own tile 1.
    EXPECT_FALSE(Has(lists, {Act(A::UseTaxi, 1, 0, 1), Act(A::BuildHarvester, 1, 1)}));
}

TEST_F(Generators, LargerShotsOnlyWhenTheCannonHasTheShells)
{
    Cannon(0, 1);
    auto lists = Generate(&CandidateGenerator::GenerateShots);
    ASSERT_FALSE(lists.empty());
    for (const Actions& list : lists)
    {
        // With one active shell, no shot may use more than one.
        EXPECT_EQ(list.front().count, 1);
    }
    // Only tiles two to five steps away are in range.
    EXPECT_TRUE(Has(lists, {Act(A::UseShells, 1, 0, 5)}));
    EXPECT_FALSE(Has(lists, {Act(A::UseShells, 1, 0, 6)}));

    Cannon(0, 3);
    lists = Generate(&CandidateGenerator::GenerateShots);
    EXPECT_TRUE(Has(lists, {Act(A::UseShells, 3, 0, 5)}));
    // Tile 2 is within range but belongs to player 1, so it is never shot at.
    EXPECT_FALSE(Has(lists, {Act(A::UseShells, 3, 0, 2)})); // own tile
}

TEST_F(Generators, BombardmentOnlyWhenTheShellsCoverEveryEnemyTile)
{
    // Twelve soldiers on tile 5 take three shells; the soldier on 7 is out of range.
    Soldiers(7, 0);
    Soldiers(5, 12);
    Cannon(0, 2);
    // Two shells do not cover the twelve soldiers, so no bombardment is offered at all.
    EXPECT_TRUE(Generate(&CandidateGenerator::GenerateBombardments).empty());

    Cannon(0, 3);
    // The result must be exactly one candidate.
    EXPECT_EQ(Generate(&CandidateGenerator::GenerateBombardments),
              (std::vector<Actions>{{Act(A::UseShells, 3, 0, 5)}}));
}

TEST_F(Generators, BuildsOfferOneTaxiPerStep)
{
    for (const int32_t t : {1, 2})
    {
        m_world.Tile(t).barrack = m_world.Tile(t).barrackActive = 1;
    }
    const auto lists = Generate(&CandidateGenerator::GenerateBuilds);
    std::vector<int> taxiTiles;
    for (const Actions& list : lists)
    {
        if (list.front().type == A::BuildTaxies)
        {
            taxiTiles.push_back(list.front().tile);
        }
    }
    // Two tiles have barracks, but only one taxi build is offered.
    ASSERT_EQ(taxiTiles.size(), 1u);
    int firstBarrack = -1;
    // The expected tile is the first active barrack in the order of player 1's owned tiles in the
    // predicted world, which Generate has just rebuilt.
    const TileSet& owned =
        m_world.GetTileSets().GetPredictedWorld(1).GetTileSets().OfPlayer(PlayerSetKind::TilesOwnedBy, 1);
    for (const int32_t t : owned)
    {
        if (firstBarrack < 0 && m_world.Tile(t).barrackActive != 0)
        {
            firstBarrack = t;
        }
    }
    EXPECT_EQ(taxiTiles.front(), firstBarrack);
    // Soldiers only where a barrack may build; harvesters and barracks everywhere
    // they are missing.
    EXPECT_TRUE(Has(lists, {Act(A::BuildSoldiers, 1, 2)}));
    EXPECT_FALSE(Has(lists, {Act(A::BuildSoldiers, 1, 0)}));
    EXPECT_TRUE(Has(lists, {Act(A::BuildHarvester, 1, 0)}));
    // Tile 1 already has a barrack, so no second barrack is offered there.
    EXPECT_FALSE(Has(lists, {Act(A::BuildBarrack, 1, 1)}));
}

TEST_F(Generators, BorderAttacksTakeTheTileAgainstItsThreatAndBuildOnIt)
{
    // Tile 4 holds one soldier with two more behind it on 5: four take and hold it.
    Soldiers(3, 4);
    Soldiers(4, 1);
    Soldiers(5, 2);
    const auto lists = Generate(&CandidateGenerator::GenerateBorderAttacks);
    const AiAction take = Act(A::MoveSoldiers, 4, 3, 4);
    EXPECT_TRUE(Has(lists, {take}));
    // The same take is also offered followed by each of the three builds on the taken tile.
    EXPECT_TRUE(Has(lists, {take, Act(A::BuildBarrack, 1, 4)}));
    EXPECT_TRUE(Has(lists, {take, Act(A::BuildCannon, 1, 4)}));
    EXPECT_TRUE(Has(lists, {take, Act(A::BuildHarvester, 1, 4)}));
    // The cheapest take followed by a harvester.
    EXPECT_TRUE(Has(lists, {Act(A::MoveSoldiers, 1, 3, 4), Act(A::BuildHarvester, 1, 4)}));
}

TEST_F(Generators, ChainAttackAlsoTakesTheEnemyNeighbours)
{
    // Taking tile 4 from 3 leaves the two soldiers on 5 to strike back; own
    // soldiers on 6 take 5 in the same candidate.
    Soldiers(3, 3);
    Soldiers(4, 1);
    Soldiers(5, 2);
    Soldiers(7, 0);
    // Tile 6 changes owner before its soldiers are set, so they count as active for player 1.
    m_world.Tile(6).owner = 1;
    Soldiers(6, 2);
    const auto lists = Generate(&CandidateGenerator::GenerateBorderAttacks);
    const Actions chain = {Act(A::MoveSoldiers, 1, 3, 4), Act(A::MoveSoldiers, 2, 6, 5)};
    EXPECT_TRUE(Has(lists, chain));
    Actions withCannon = chain;
    withCannon.push_back(Act(A::BuildCannon, 1, 4));
    // The chain can also end with a cannon on tile 4.
    EXPECT_TRUE(Has(lists, withCannon));
}

TEST_F(Generators, EvacuationsLeaveTilesThatWillFall)
{
    // Tile 3 has one layer next to the enemy's harvester on 4: it falls in the
    // enemy's turn.
    m_world.Tile(3).layers = 1;
    Soldiers(3, 2);
    m_world.Tile(4).harvester = 1;
    // Exactly two candidates, one moving one soldier and one moving both, each into tile 4.
    EXPECT_EQ(Generate(&CandidateGenerator::GenerateEvacuations),
              (std::vector<Actions>{{Act(A::MoveSoldiers, 1, 3, 4)}, {Act(A::MoveSoldiers, 2, 3, 4)}}));
}

TEST_F(Generators, PowerHarvestIsProposedOnItsOwn)
{
    m_world.Tile(2).harvester = m_world.Tile(2).harvesterActive = 1;
    const auto lists = Generate(&CandidateGenerator::GeneratePowerHarvests);
    // An own tile with a built, active harvester yields a candidate of the single PowerHarvest
    // action.
    EXPECT_TRUE(Has(lists, {Act(A::PowerHarvest, 1, 2)}));
}
