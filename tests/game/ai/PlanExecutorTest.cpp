/*
 * Drives BuildEventActions, which turns one planned AI action into a script of game events, and
 * checks what the fake sequencer records. Each test builds an action with Act and runs it through
 * the fixture, usually both with pacing and without. It then compares event types, event payloads
 * and the wait lengths in order. The fixture's table maps graph index i to board tile 100 + i, so
 * every tile in an expected event is the action's tile plus 100. Every run uses player 2 and
 * parent 77, and each recorded parent must equal 77.
 */
#include "fakes/FakeAiSequencer.h"
#include "game/ai/PlanExecutor.h"

#include <gtest/gtest.h>

namespace
{

using E = AiEventType;

// Narrows each field into the action's byte-wide members. Target defaults to 0 for actions that
// take none, such as buildings.
AiAction Act(AiActionType type, int count, int tile, int target = 0)
{
    return AiAction{type, static_cast<uint8_t>(count), static_cast<uint8_t>(tile), static_cast<uint8_t>(target)};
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

    // Uses EXPECT rather than ASSERT, so a refusal is reported but the sequencer is still
    // returned. Callers then index into its events.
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

    // The wait lengths of the recorded events, in order.
    static std::vector<float> Waits(const FakeAiSequencer& sequencer)
    {
        std::vector<float> waits;
        for (const AiGameEvent& event : sequencer.events)
        {
            if (event.type == E::Wait)
            {
                waits.push_back(event.seconds);
            }
        }
        return waits;
    }

    Vector<uint32_t> m_tileIds;
    // A fixed seed of 7 makes any random draws inside BuildEventActions repeat from run to run.
    Platform::CrtRandomState m_random{7};
};

} // namespace

// A building is a focus on its tile followed by the build. With pacing, 0.8 s follows the focus
// and 0.6 s follows the build. Graph tile 3 shows up as board tile 103.
TEST_F(Executor, BuildingsFocusTheTileThenBuild)
{
    const FakeAiSequencer plain = Run(Act(AiActionType::BuildBarrack, 1, 3), false);
    ASSERT_EQ(plain.events.size(), 2u);
    EXPECT_EQ(plain.events[0], AiGameEvent::TileFocus(2, 103, 0));
    EXPECT_EQ(plain.events[1], AiGameEvent::BuildBarrack(2, 103));

    const FakeAiSequencer paced = Run(Act(AiActionType::BuildBarrack, 1, 3), true);
    EXPECT_EQ(paced.Types(), (std::vector<E>{E::TileFocus, E::Wait, E::BuildBarrack, E::Wait}));
    EXPECT_EQ(Waits(paced), (std::vector<float>{0.8f, 0.6f}));

    EXPECT_EQ(Run(Act(AiActionType::BuildCannon, 1, 3), false).events[1], AiGameEvent::BuildCannon(2, 103));
    EXPECT_EQ(Run(Act(AiActionType::BuildHarvester, 1, 3), false).events[1], AiGameEvent::BuildHarvester(2, 103));
    // PowerHarvest becomes ManualHarvest, whose event carries only the board tile and no player.
    EXPECT_EQ(Run(Act(AiActionType::PowerHarvest, 1, 3), false).events[1], AiGameEvent::ManualHarvest(103));
}

// With pacing, the last FireShell is followed directly by DeselectCannon. The only closing wait
// comes after CancelActions.
TEST_F(Executor, ThreeShellsWaitBetweenShotsButNotAfterTheLast)
{
    const FakeAiSequencer paced = Run(Act(AiActionType::UseShells, 3, 1, 6), true);
    EXPECT_EQ(paced.Types(), (std::vector<E>{E::TileFocus, E::Wait, E::SelectCannon, E::SelectFireTarget, E::Wait,
                                             E::FireShell, E::Wait, E::FireShell, E::Wait, E::FireShell,
                                             E::DeselectCannon, E::CancelActions, E::Wait}));
    // Five waits in order: 0.8 after the focus, 2.0 after choosing the target, 1.0 before the
    // second and third shots, and 0.6 at the end.
    EXPECT_EQ(Waits(paced), (std::vector<float>{0.8f, 2.0f, 1.0f, 1.0f, 0.6f}));
    EXPECT_EQ(paced.events[2], AiGameEvent::SelectCannon(2, 101));
    // The cannon on graph tile 1 is board tile 101, and target 6 is board tile 106.
    EXPECT_EQ(paced.events[3], AiGameEvent::SelectFireTarget(2, true, 106));
    EXPECT_EQ(paced.events[5], AiGameEvent::FireShell(2, 101, 106));

    // Unpaced, the same script drops every wait but keeps the three shots back to back.
    const FakeAiSequencer plain = Run(Act(AiActionType::UseShells, 3, 1, 6), false);
    EXPECT_EQ(plain.Types(), (std::vector<E>{E::TileFocus, E::SelectCannon, E::SelectFireTarget, E::FireShell,
                                             E::FireShell, E::FireShell, E::DeselectCannon, E::CancelActions}));
}

// The taxi action keeps its 2.0 s wait between SoldierCount and MoveUnits even without pacing. A
// plain walk has no wait at all.
TEST_F(Executor, TaxiFlightWaitsForTheTaxiEvenUnpaced)
{
    const FakeAiSequencer flight = Run(Act(AiActionType::UseTaxi, 5, 0, 9), false);
    EXPECT_EQ(flight.Types(), (std::vector<E>{E::TileFocus, E::SelectUnits, E::SelectMoveTarget, E::SoldierCount,
                                              E::Wait, E::MoveUnits, E::DeselectUnits, E::CancelActions}));
    EXPECT_EQ(Waits(flight), (std::vector<float>{2.0f}));
    EXPECT_EQ(flight.events[3], AiGameEvent::SoldierCount(2, 5, true, true));
    EXPECT_EQ(flight.events[5], AiGameEvent::MoveUnits(2, true));
    EXPECT_EQ(flight.events[6], AiGameEvent::DeselectUnits(2, false));

    const FakeAiSequencer walk = Run(Act(AiActionType::MoveSoldiers, 5, 0, 1), false);
    EXPECT_EQ(walk.Types(), (std::vector<E>{E::TileFocus, E::SelectUnits, E::SelectMoveTarget, E::SoldierCount,
                                            E::MoveUnits, E::DeselectUnits, E::CancelActions}));
    // Units start from graph tile 0, which is board tile 100, and walk to target 1, which is board
    // tile 101.
    EXPECT_EQ(walk.events[1], AiGameEvent::SelectUnits(2, 100));
    EXPECT_EQ(walk.events[2], AiGameEvent::SelectMoveTarget(2, true, 101));

    // Paced, a walk waits 0.8, 0.25 and 0.5 s. A taxi replaces the 0.25 with its 2.0 s flight
    // wait.
    EXPECT_EQ(Waits(Run(Act(AiActionType::MoveSoldiers, 5, 0, 1), true)), (std::vector<float>{0.8f, 0.25f, 0.5f}));
    EXPECT_EQ(Waits(Run(Act(AiActionType::UseTaxi, 5, 0, 9), true)), (std::vector<float>{0.8f, 2.0f, 0.5f}));
}

// A counted build emits its unit event count times. With pacing, a wait follows each of them.
TEST_F(Executor, CountedBuildsQueueOneEventPerUnit)
{
    const FakeAiSequencer soldiers = Run(Act(AiActionType::BuildSoldiers, 4, 2), true);
    EXPECT_EQ(soldiers.Types(), (std::vector<E>{E::TileFocus, E::Wait, E::BuildSoldier, E::Wait, E::BuildSoldier,
                                                E::Wait, E::BuildSoldier, E::Wait, E::BuildSoldier, E::Wait}));
    const std::vector<float> waits = Waits(soldiers);
    // Index 0 is the fixed focus wait. Every later wait only has to fall within 0.5 to 0.7 s, so
    // the test does not depend on exact drawn values.
    for (size_t i = 1; i < waits.size(); ++i)
    {
        EXPECT_GE(waits[i], 0.5f);
        EXPECT_LE(waits[i], 0.7f);
    }
    EXPECT_EQ(soldiers.events[2], AiGameEvent::BuildSoldier(2, 102, 1));
    // Unpaced: one focus plus four builds gives 5 events.
    EXPECT_EQ(Run(Act(AiActionType::BuildSoldiers, 4, 2), false).events.size(), 5u);

    const FakeAiSequencer shells = Run(Act(AiActionType::BuildShells, 2, 2), false);
    EXPECT_EQ(shells.Types(), (std::vector<E>{E::TileFocus, E::BuildShell, E::BuildShell}));
    // BuildShell carries the board tile 102 and 1, with no player argument.
    EXPECT_EQ(shells.events[1], AiGameEvent::BuildShell(102, 1));

    // Taxis come without a tile focus.
    EXPECT_EQ(Run(Act(AiActionType::BuildTaxies, 2, 2), true).Types(),
              (std::vector<E>{E::BuildTaxi, E::Wait, E::BuildTaxi, E::Wait}));
}

// EndTurn is accepted with nothing queued. Target 40 and tile 10 lie outside the ten-entry table,
// and raw type 11 is not accepted. None of these refusals may leave any event behind.
TEST_F(Executor, EndTurnQueuesNothingAndUnknownTilesAreRefused)
{
    EXPECT_TRUE(Run(Act(AiActionType::EndTurn, 1, 0), true).events.empty());

    FakeAiSequencer sequencer;
    EXPECT_FALSE(BuildEventActions(Act(AiActionType::MoveSoldiers, 1, 2, 40), 2, sequencer, 1, m_tileIds, true,
                                   m_random));
    EXPECT_FALSE(BuildEventActions(Act(AiActionType::BuildBarrack, 1, 10), 2, sequencer, 1, m_tileIds, true,
                                   m_random));
    EXPECT_FALSE(BuildEventActions(AiAction{static_cast<AiActionType>(11), 1, 0, 0}, 2, sequencer, 1, m_tileIds,
                                   true, m_random));
    EXPECT_TRUE(sequencer.events.empty());
}
