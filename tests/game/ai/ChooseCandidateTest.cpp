#include "game/ai/ChooseCandidate.h"
#include "AiTestBoard.h"
#include "VectorCopies.h"

#include <gtest/gtest.h>

namespace
{

AiCandidate Candidate(int tile, float score)
{
    AiCandidate candidate;
    candidate.actions.PushBack(AiAction{AiActionType::BuildBarrack, 1, static_cast<uint8_t>(tile), 0});
    candidate.score = score;
    return candidate;
}

// Candidates with scores 0.1 .. 1.0 in scrambled order; with the current score
// 0.25 the eight of 0.3 and above improve. Tile t's candidate scores t / 10.
std::vector<AiCandidate> Ladder()
{
    std::vector<AiCandidate> candidates;
    for (const int t : {4, 9, 1, 7, 10, 2, 5, 8, 3, 6})
    {
        candidates.push_back(Candidate(t, static_cast<float>(t) / 10.0f));
    }
    return candidates;
}

class Choice : public ::testing::Test
{
protected:
    Choice() : m_board(1, 4), m_world(m_board.MakeWorld(2, 10)) {}

    // Sets the behaviour seed so that the coin shows the given side.
    void SetCoin(bool heads)
    {
        for (int32_t seed = 1;; ++seed)
        {
            m_world.SetBehaviourSeed(seed);
            if (BehaviourCoin(m_world.GetBehaviourHash()) == heads)
            {
                return;
            }
        }
    }

    // The tile of the chosen candidate, -1 for none.
    int Choose(const std::vector<AiCandidate>& given, float current, int difficulty)
    {
        m_world.Player(1).difficulty = difficulty;
        Vector<AiCandidate> candidates = ToVector(given);
        const int32_t index = ChooseCandidate(candidates, current, m_world);
        return index < 0 ? -1 : candidates[static_cast<size_t>(index)].actions.Front().tile;
    }

    AiTestBoard m_board;
    AIWorld m_world;
};

} // namespace

TEST_F(Choice, DifficultyReachesDownTheImprovingCandidates)
{
    SetCoin(false);
    // Eight improving: the beginner takes index 6 (0.4), the skilled index 2 (0.8),
    // the expert the best.
    EXPECT_EQ(Choose(Ladder(), 0.25f, 0), 4);
    EXPECT_EQ(Choose(Ladder(), 0.25f, 1), 8);
    EXPECT_EQ(Choose(Ladder(), 0.25f, 2), 10);
    // A human slot or any other value plays as the expert.
    EXPECT_EQ(Choose(Ladder(), 0.25f, 3), 10);
    // One improving candidate: everybody takes it.
    for (int d = 0; d < 3; ++d)
    {
        EXPECT_EQ(Choose(Ladder(), 0.95f, d), 10) << "difficulty " << d;
    }
}

TEST_F(Choice, NoneWhenNothingImproves)
{
    SetCoin(true);
    for (int d = 0; d < 3; ++d)
    {
        EXPECT_EQ(Choose(Ladder(), 1.0f, d), -1);
        EXPECT_EQ(Choose({}, 0.0f, d), -1);
    }
}

TEST_F(Choice, CoinMovesThePickToTheNextDifferentCandidate)
{
    SetCoin(true);
    EXPECT_EQ(Choose(Ladder(), 0.25f, 0), 3);
    EXPECT_EQ(Choose(Ladder(), 0.25f, 1), 7);
    // The expert only moves when the next gain is above 95 % of the best: 0.65 /
    // 0.75 is not.
    EXPECT_EQ(Choose(Ladder(), 0.25f, 2), 10);
    std::vector<AiCandidate> close = {Candidate(1, 0.99f), Candidate(2, 1.0f)};
    EXPECT_EQ(Choose(close, 0.25f, 2), 1);

    // A candidate with the same actions as the pick is skipped; the coin cannot
    // move past the improving ones.
    std::vector<AiCandidate> twins = {Candidate(2, 1.0f), Candidate(2, 1.0f), Candidate(3, 0.995f)};
    EXPECT_EQ(Choose(twins, 0.25f, 2), 3);
    std::vector<AiCandidate> twinsOnly = {Candidate(2, 1.0f), Candidate(2, 1.0f), Candidate(3, 0.1f)};
    EXPECT_EQ(Choose(twinsOnly, 0.25f, 2), 2);
}

TEST_F(Choice, CoinDependsOnSeedActivePlayerAndCredits)
{
    SetCoin(true);
    const int32_t hash = m_world.GetBehaviourHash();
    AIWorld other = m_world;
    other.Tile(0).soldiers = 5;
    EXPECT_EQ(other.GetBehaviourHash(), hash);
    other.Player(2).credits += 1;
    EXPECT_NE(other.GetBehaviourHash(), hash);
}

TEST_F(Choice, EqualScoresKeepTheRecordingOrder)
{
    SetCoin(false);
    for (int run = 0; run < 3; ++run)
    {
        Vector<AiCandidate> candidates;
        for (int t = 0; t < 40; ++t)
        {
            candidates.PushBack(Candidate(t, t % 3 == 0 ? 0.5f : 0.3f));
        }
        ASSERT_EQ(ChooseCandidate(candidates, 0.1f, m_world), 0);
        for (size_t i = 1; i < candidates.Size(); ++i)
        {
            const AiCandidate& a = candidates[i - 1];
            const AiCandidate& b = candidates[i];
            ASSERT_TRUE(a.score > b.score || (a.score == b.score && a.actions[0].tile < b.actions[0].tile));
        }
    }
}
