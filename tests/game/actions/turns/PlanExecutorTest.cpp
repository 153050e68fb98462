/*
 * Tests BuildEventActions, which turns one planner action into the events a player's clicks would
 * queue, by reading back what it queued on a FakeAiSequencer. Each run is made for player 2 under
 * parent 77, with a tile map in which graph index i lies on board tile 100 + i. A tile of 3 in an
 * action therefore appears as 103 in the event values. With pacing on, waits are queued between
 * the steps, and the fixture's seeded random state is passed along with them.
 */
#include "game/actions/turns/PlanExecutor.h"
#include "fakes/FakeAiSequencer.h"

#include <gtest/gtest.h>

namespace
{

using E = std::vector<int32_t>;
using V = std::vector<double>;

// Counts, tiles and targets are narrowed to uint8_t, as AiAction holds them.
AiAction Act(AiActionType type, int count, int tile, int target = 0)
{
    return AiAction{type, static_cast<uint8_t>(count), static_cast<uint8_t>(tile),
                    static_cast<uint8_t>(target)};
}

class Executor : public ::testing::Test
{
protected:
    Executor()
    {
        // Graph index i lies on board tile 100 + i.
        for (uint32_t i = 0; i < 10; ++i)
        {
            m_tileIds.PushBack(100 + i);
        }
    }

    // Checks that building succeeded and that every event was queued under parent 77, then returns
    // the fake for inspection.
    FakeAiSequencer Run(const AiAction& action, bool pacing)
    {
        FakeAiSequencer sequencer;
        EXPECT_TRUE(BuildEventActions(action, 2, sequencer, 77, m_tileIds, pacing, m_random));
        for (const int32_t parent : sequencer.parents)
        {
            EXPECT_EQ(parent, 77);
        }
        return sequencer;
    }

    Vector<uint32_t> m_tileIds;
    // Seeded with 7 and shared by every Run within one test, so the waits it feeds depend on the
    // order of the calls.
    Platform::CrtRandomState m_random{7};
};

} // namespace

TEST_F(Executor, BuildingsFocusTheTileThenBuild)
{
    const FakeAiSequencer plain = Run(Act(AiActionType::BuildBarrack, 1, 3), false);
    ASSERT_EQ(plain.events.size(), 2u);
    // The focus carries the player 2 and board tile 103, which is graph index 3.
    EXPECT_EQ(plain.Values(0), (V{kEventTileFocus, 2, 103, 0}));
    EXPECT_EQ(plain.Values(1), (V{kEventBuildBarrack, 2, 103}));

    const FakeAiSequencer paced = Run(Act(AiActionType::BuildBarrack, 1, 3), true);
    EXPECT_EQ(paced.Types(), (E{kEventTileFocus, kEventWait, kEventBuildBarrack, kEventWait}));
    // Pacing adds 0.8 s after the focus and 0.6 s after the build.
    EXPECT_EQ(paced.Waits(), (std::vector<float>{0.8f, 0.6f}));

    EXPECT_EQ(Run(Act(AiActionType::BuildCannon, 1, 3), false).Values(1), (V{kEventBuildCannon, 2, 103}));
    EXPECT_EQ(Run(Act(AiActionType::BuildHarvester, 1, 3), false).Values(1),
              (V{kEventBuildHarvester, 2, 103}));
    EXPECT_EQ(Run(Act(AiActionType::PowerHarvest, 1, 3), false).Values(1), (V{kEventManualHarvest, 103}));
}

TEST_F(Executor, ThreeShellsWaitBetweenShotsButNotAfterTheLast)
{
    // Trace for three shots at target 6: 0.8 s after the focus, 2.0 s after the target is
    // selected, 1.0 s between shots, and none between the last shot and the deselect. A final 0.6
    // s wait follows the cancel.
    const FakeAiSequencer paced = Run(Act(AiActionType::UseShells, 3, 1, 6), true);
    EXPECT_EQ(paced.Types(), (E{kEventTileFocus, kEventWait, kEventSelectCannon, kEventSelectFireTarget,
                                kEventWait, kEventFireShell, kEventWait, kEventFireShell, kEventWait,
                                kEventFireShell, kEventDeselectCannon, kEventCancelActions, kEventWait}));
    EXPECT_EQ(paced.Waits(), (std::vector<float>{0.8f, 2.0f, 1.0f, 1.0f, 0.6f}));
    EXPECT_EQ(paced.Values(2), (V{kEventSelectCannon, 2, 101}));
    EXPECT_EQ(paced.Values(3), (V{kEventSelectFireTarget, 2, 106, 1}));
    EXPECT_EQ(paced.Values(5), (V{kEventFireShell, 2, 101, 106}));

    const FakeAiSequencer plain = Run(Act(AiActionType::UseShells, 3, 1, 6), false);
    EXPECT_EQ(plain.Types(),
              (E{kEventTileFocus, kEventSelectCannon, kEventSelectFireTarget, kEventFireShell,
                 kEventFireShell, kEventFireShell, kEventDeselectCannon, kEventCancelActions}));
}

TEST_F(Executor, TaxiFlightWaitsForTheTaxiEvenUnpaced)
{
    // Target 9 maps to tile 109. The 2.0 s wait before the move is queued even unpaced, while the
    // plain walk below has none.
    const FakeAiSequencer flight = Run(Act(AiActionType::UseTaxi, 5, 0, 9), false);
    EXPECT_EQ(flight.Types(),
              (E{kEventTileFocus, kEventSelectUnits, kEventSelectMoveTarget, kEventSoldierCount, kEventWait,
                 kEventMoveUnits, kEventDeselectUnits, kEventCancelActions}));
    EXPECT_EQ(flight.Waits(), (std::vector<float>{2.0f}));
    EXPECT_EQ(flight.Values(3), (V{kEventSoldierCount, 2, 5, 1, 1}));
    EXPECT_EQ(flight.Values(5), (V{kEventMoveUnits, 2, 1}));
    EXPECT_EQ(flight.Values(6), (V{kEventDeselectUnits, 2, 0}));

    const FakeAiSequencer walk = Run(Act(AiActionType::MoveSoldiers, 5, 0, 1), false);
    EXPECT_EQ(walk.Types(), (E{kEventTileFocus, kEventSelectUnits, kEventSelectMoveTarget, kEventSoldierCount,
                               kEventMoveUnits, kEventDeselectUnits, kEventCancelActions}));
    EXPECT_EQ(walk.Values(1), (V{kEventSelectUnits, 2, 100}));
    EXPECT_EQ(walk.Values(2), (V{kEventSelectMoveTarget, 2, 101, 1}));

    // Paced, the walk gets 0.8 s after the focus, 0.25 s before the move and 0.5 s at the end.
    EXPECT_EQ(Run(Act(AiActionType::MoveSoldiers, 5, 0, 1), true).Waits(),
              (std::vector<float>{0.8f, 0.25f, 0.5f}));
    EXPECT_EQ(Run(Act(AiActionType::UseTaxi, 5, 0, 9), true).Waits(), (std::vector<float>{0.8f, 2.0f, 0.5f}));
}

TEST_F(Executor, CountedBuildsQueueOneEventPerUnit)
{
    // Four soldiers give four build events, each followed by a wait, and every wait after the
    // focus stays within 0.5 to 0.7 s.
    const FakeAiSequencer soldiers = Run(Act(AiActionType::BuildSoldiers, 4, 2), true);
    EXPECT_EQ(soldiers.Types(),
              (E{kEventTileFocus, kEventWait, kEventBuildSoldier, kEventWait, kEventBuildSoldier, kEventWait,
                 kEventBuildSoldier, kEventWait, kEventBuildSoldier, kEventWait}));
    const std::vector<float> waits = soldiers.Waits();
    for (size_t i = 1; i < waits.size(); ++i)
    {
        EXPECT_GE(waits[i], 0.5f);
        EXPECT_LE(waits[i], 0.7f);
    }
    EXPECT_EQ(soldiers.Values(2), (V{kEventBuildSoldier, 2, 102, 1}));
    // Five events unpaced: the focus plus one build per soldier.
    EXPECT_EQ(Run(Act(AiActionType::BuildSoldiers, 4, 2), false).events.size(), 5u);

    const FakeAiSequencer shells = Run(Act(AiActionType::BuildShells, 2, 2), false);
    EXPECT_EQ(shells.Types(), (E{kEventTileFocus, kEventBuildShell, kEventBuildShell}));
    EXPECT_EQ(shells.Values(1), (V{kEventBuildShell, 102, 1}));

    // Taxis come without a tile focus.
    EXPECT_EQ(Run(Act(AiActionType::BuildTaxies, 2, 2), true).Types(),
              (E{kEventBuildTaxi, kEventWait, kEventBuildTaxi, kEventWait}));
}

TEST_F(Executor, EndTurnQueuesNothingAndUnknownTilesAreRefused)
{
    EXPECT_TRUE(Run(Act(AiActionType::EndTurn, 1, 0), true).events.empty());

    FakeAiSequencer sequencer;
    // Target 40 and tile 10 both lie beyond the ten mapped indices, and type 11 is not a known
    // action. All three calls are refused, and the shared sequencer stays empty.
    EXPECT_FALSE(BuildEventActions(Act(AiActionType::MoveSoldiers, 1, 2, 40), 2, sequencer, 1, m_tileIds,
                                   true, m_random));
    EXPECT_FALSE(BuildEventActions(Act(AiActionType::BuildBarrack, 1, 10), 2, sequencer, 1, m_tileIds, true,
                                   m_random));
    EXPECT_FALSE(BuildEventActions(AiAction{static_cast<AiActionType>(11), 1, 0, 0}, 2, sequencer, 1,
                                   m_tileIds, true, m_random));
    EXPECT_TRUE(sequencer.events.empty());
}
