#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ModesFixture.h"
#include "fakes/RecordingMatchMessageSender.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/events/GameEvent.h"

namespace
{
using Types = std::vector<int32_t>;

// Plays a focus, selection or range command by applying it at once.
class ApplyingAction final : public SequencedAction
{
public:
    ApplyingAction(MatchFacade& match, const GameEvent& event) : m_match(match), m_event(event) {}
    void Start() override
    {
        ApplySelection(m_match, m_event);
        Finish();
    }

private:
    MatchFacade& m_match;
    const GameEvent& m_event;
};

// Plays a board command by recording it only: what the board actions do is
// their own tests' business, and their animations would hold this turn.
class RecordedOnlyAction final : public SequencedAction
{
public:
    void Start() override { Finish(); }
};

// The game's actions, but for the board commands and the focus, selection and range commands, whose
// actions the sequencers get from the test; records every event's type.
class TurnActions final : public SequencedActionFactory
{
public:
    TurnActions(MatchFacade& match, GameActionFactory& game) : m_match(match), m_game(game) {}

    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override
    {
        types.push_back(event.GetEventType());
        switch (event.GetEventType())
        {
        case kEventTileFocus:
        case kEventSelectUnits:
        case kEventSelectMoveTarget:
        case kEventSelectCannon:
        case kEventSelectFireTarget:
        case kEventDeselectUnits:
        case kEventDeselectCannon:
        case kEventRangeInfo:
            return OwnerPtr<SequencedAction>(new ApplyingAction(m_match, event));
        case kEventMoveUnits:
        case kEventBuildBarrack:
        case kEventFireShell:
            return OwnerPtr<SequencedAction>(new RecordedOnlyAction());
        default:
            return m_game.CreateSequenced(event, kind);
        }
    }

    Types types;

private:
    MatchFacade& m_match;
    GameActionFactory& m_game;
};

class LocalTurnTest : public ModesFixture
{
protected:
    void SetUp() override
    {
        ModesFixture::SetUp();
        actions = MakeOwned<TurnActions>(*match, game);
        sequencers = MakeOwned<GameActionSequencerSet>(context, 2, sender, *actions);
        context.sequencerSet = sequencers.Get();
    }
    void TearDown() override
    {
        table.Reset();
        sequencers.Reset();
        ModesFixture::TearDown();
    }

    // Frames of the play state: the modes, then the actions.
    void Run(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            table->Update();
            sequencers->UpdateAll();
            input.pressed.clear();
            input.released.clear();
        }
    }

    ActionServices services;
    GameActionFactory game{services};
    RecordingMatchMessageSender sender;
    OwnerPtr<TurnActions> actions;
    OwnerPtr<GameActionSequencerSet> sequencers;
};

// Whether want appears in have in order (other types may come between).
bool InOrder(const Types& have, const Types& want)
{
    auto at = have.begin();
    for (int32_t type : want)
    {
        at = std::find(at, have.end(), type);
        if (at == have.end())
            return false;
        ++at;
    }
    return true;
}

TEST_F(LocalTurnTest, ScriptedPicksAndClicksMoveBuildFireAndEndTheTurn)
{
    // The start of the turn asks for the move mode.
    table->RequestMode(0);
    Run(2);
    ASSERT_EQ(table->GetCurrentIndex(), 0u);

    // Walkers: select 5, target 2, three of them, go.
    Point(5);
    Run(2);
    Click();
    Run(2);
    EXPECT_EQ(P(0).GetMoveSource(), &T(5));
    Point(2);
    Run(2);
    EXPECT_EQ(P(0).GetMoveTarget(), &T(2));
    Press(InputAction::Digit0 + 3);
    Run(3);
    EXPECT_EQ(P(0).GetMoveCount(), 3u);
    Click();
    Run(3);

    // A barracks on 1.
    Press(InputAction::BuildHotkey1 + 5);
    Run(3);
    ASSERT_EQ(table->GetCurrentIndex(), 3u);
    Point(1);
    Run(2);
    Click();
    Run(3);
    ASSERT_EQ(table->GetCurrentIndex(), 0u);

    // A shell from 13 at 19.
    Press(InputAction::BuildHotkey1 + 4);
    Run(3);
    ASSERT_EQ(table->GetCurrentIndex(), 7u);
    Point(13);
    Run(2);
    Click();
    Run(2);
    EXPECT_EQ(P(0).GetMoveSource(), &T(13));
    Point(19);
    Run(4);
    Click();
    Run(4);
    ASSERT_EQ(table->GetCurrentIndex(), 0u);

    Press(InputAction::EndTurn);
    Run(1);
    EXPECT_EQ(table->GetCurrentIndex(), 9u);

    EXPECT_TRUE(
        InOrder(actions->types, {kEventSelectUnits, kEventSelectMoveTarget, kEventSoldierCount,
                                 kEventMoveUnits, kEventBuildBarrack, kEventSelectCannon,
                                 kEventSelectFireTarget, kEventRangeInfo, kEventFireShell, kEventEndTurn}));
    EXPECT_EQ(std::count(actions->types.begin(), actions->types.end(), kEventFireShell), 1);
    EXPECT_EQ(std::count(actions->types.begin(), actions->types.end(), kEventMoveUnits), 1);
}
} // namespace
