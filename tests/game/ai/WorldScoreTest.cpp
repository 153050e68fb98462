#include "game/ai/WorldScore.h"
#include "AiTestBoard.h"
#include "game/ai/TileSets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

float Logistic(double x)
{
    return static_cast<float>(1.0 / (1.0 + std::exp(-x)));
}

// A line of eight tiles (tile r touches r - 1 and r + 1). Player 1 (active) holds
// tiles 0..2 with one soldier on 0; player 2 holds tile 7 with one soldier. Nobody
// owns taxis, harvesters or cannons, so nothing threatens anybody.
class Evaluation : public ::testing::Test
{
protected:
    Evaluation() : m_board(1, 8), m_world(m_board.MakeWorld(2))
    {
        for (int32_t t = 0; t < 3; ++t)
        {
            m_world.Tile(t).owner = 1;
        }
        m_world.Tile(0).soldiers = 1;
        m_world.Tile(7).owner = 2;
        m_world.Tile(7).soldiers = 1;
    }

    float Evaluate(const AIWorld& world, int32_t p) const
    {
        world.GetTileSets();
        return EvaluatePlayer(world, p, ComputeCannonThreat(world));
    }

    // What an island's barrack weight b adds to the evaluation.
    static float BarrackTerm(float b)
    {
        const float h = 480.0f * (Logistic(0.01 * b) - 0.5f);
        return 0.005f * 720.0f * (Logistic(0.01 * h) - 0.5f);
    }

    AiTestBoard m_board;
    AIWorld m_world;
};

} // namespace

TEST_F(Evaluation, EmptyPlayerAgainstOpponentsWithoutTaxisEvaluatesTo095)
{
    AIWorld world = m_board.MakeWorld(2);
    world.Tile(7).owner = 2;
    world.Tile(7).soldiers = 1;
    // Only the taxi term (200) and the lost soldier term (-10) remain.
    EXPECT_FLOAT_EQ(Evaluate(world, 1), 0.95f);
}

TEST_F(Evaluation, ScoreIsOneAloneAndZeroWhenOut)
{
    AIWorld alone = m_world;
    alone.Tile(7).Clear();
    alone.ResetTileSets();
    EXPECT_EQ(ScoreWorldFor(alone, 1), 1.0f);
    EXPECT_EQ(ScoreWorldFor(alone, 2), 0.0f);

    AIWorld nobody = m_board.MakeWorld(2);
    EXPECT_EQ(ScoreWorldFor(nobody, 1), 1.0f);
}

TEST_F(Evaluation, EqualPlayersScoreSevenNinthsOfTheCurve)
{
    // Mirror images on the line: the same evaluation v for both.
    AIWorld world = m_board.MakeWorld(2, 30);
    world.Player(2).credits = 30;
    for (int32_t t = 0; t < 2; ++t)
    {
        world.Tile(t).owner = 1;
        world.Tile(7 - t).owner = 2;
    }
    world.Tile(0).barrack = 1;
    world.Tile(7).barrack = 1;
    world.ResetTileSets();
    const float v = Evaluate(world, 1);
    ASSERT_FLOAT_EQ(Evaluate(world, 2), v);
    ASSERT_GT(v, 0.0f);
    EXPECT_NEAR(ScoreWorldFor(world, 1), 7.0f / 9.0f * Logistic(-0.15 * v), 1e-6f);
}

TEST_F(Evaluation, BarrackAloneCountsFifteenNextToAnotherAHundredthOfIt)
{
    const float none = Evaluate(m_world, 1);

    AIWorld one = m_world;
    one.Tile(1).barrack = 1;
    one.ResetTileSets();
    EXPECT_NEAR(Evaluate(one, 1) - none, BarrackTerm(15.0f), 1e-5f);

    AIWorld two = one;
    two.Tile(2).barrack = 1;
    two.ResetTileSets();
    EXPECT_NEAR(Evaluate(two, 1) - none, BarrackTerm(2 * 0.15f), 1e-5f);
}

TEST_F(Evaluation, CannonOnSafeTileCountsMoreWithShells)
{
    const float none = Evaluate(m_world, 1);

    AIWorld empty = m_world;
    empty.Tile(1).cannon = 1;
    empty.ResetTileSets();
    EXPECT_NEAR(Evaluate(empty, 1) - none, 0.005f * 18.75f, 1e-5f);

    AIWorld loaded = empty;
    loaded.Tile(1).shells = 2;
    loaded.ResetTileSets();
    EXPECT_NEAR(Evaluate(loaded, 1) - none, 0.005f * (18.75f + 15.0f), 1e-5f);
}

TEST_F(Evaluation, EnemyCannonThreatensTilesInRangeOnly)
{
    // Player 2's cannon on tile 7 with shells, on a safe tile: 0.5 + 0.5 within
    // two to five hops (tiles 2..5), nothing on its own or nearer tiles.
    m_world.Tile(7).cannon = 1;
    m_world.Tile(7).shells = 1;
    m_world.ResetTileSets();
    const CannonThreatTable threat = ComputeCannonThreat(m_world);
    for (int32_t t = 0; t < 8; ++t)
    {
        const bool inRange = t >= 2 && t <= 5;
        EXPECT_FLOAT_EQ(threat.value[t], inRange ? 1.0f : 0.0f) << "tile " << t;
    }
}
