/*
 * Tests the catalogue of game event classes against the event table. OneOfEach builds one event
 * per class from sample values. One test checks that their type ids are distinct and cover each id
 * from zero below kGameEventTypeCount except a reserved set. Another walks the GameEventRow table,
 * checking lookup by type, unique names, and that each row that travels builds its own event type
 * from an empty reader. A last test installs an ActionFactory through SetActionFactory and shows
 * that CreateAction goes through whichever factory is installed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/match/events/ActionFactory.h"
#include "game/match/events/AutoHarvestAllEvent.h"
#include "game/match/events/AutoHarvestEvent.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/ComputerTurnEvent.h"
#include "game/match/events/DebugBuildBarrackEvent.h"
#include "game/match/events/DebugBuildCannonEvent.h"
#include "game/match/events/DebugBuildHarvesterEvent.h"
#include "game/match/events/DebugDropTileEvent.h"
#include "game/match/events/DebugMenuNextEvent.h"
#include "game/match/events/DebugMenuPreviousEvent.h"
#include "game/match/events/DebugRaiseTileEvent.h"
#include "game/match/events/DebugRemoveBarrackEvent.h"
#include "game/match/events/DebugRemoveCannonEvent.h"
#include "game/match/events/DebugRemoveHarvesterEvent.h"
#include "game/match/events/DebugSetCreditsEvent.h"
#include "game/match/events/DebugSetDestructibleEvent.h"
#include "game/match/events/DebugSetOwnerEvent.h"
#include "game/match/events/DebugSetShellsEvent.h"
#include "game/match/events/DebugSetSoldiersEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/DeselectUnitsEvent.h"
#include "game/match/events/EliminationEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/GameEventTable.h"
#include "game/match/events/HarvestDropEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/MatchOverEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/ScriptedTurnEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/SequencedCollapseEvent.h"
#include "game/match/events/ShellBuildCountEvent.h"
#include "game/match/events/SoldierBuildCountEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/events/StartTurnEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/events/TileDropEvent.h"
#include "game/match/events/TileFocusEvent.h"
#include "game/match/events/TurnNoticeEvent.h"
#include "game/match/events/TurnStartFocusEvent.h"
#include "game/match/events/TurnTimerControlEvent.h"
#include "game/match/events/WaitEvent.h"

namespace
{
// One event of every class, made from sample values.
std::vector<SharedPtr<GameEvent>> OneOfEach()
{
    // Its size must equal the table's row count, checked at the end of the table test, so a new
    // class needs both a row and an entry here.
    return {
        SharedPtr<GameEvent>(new CameraMoveEvent(Vector3(), Vector3())),
        SharedPtr<GameEvent>(new AutoHarvestEvent(1)),
        SharedPtr<GameEvent>(new AutoHarvestAllEvent()),
        SharedPtr<GameEvent>(new TileDropEvent(1, 0, false, true)),
        SharedPtr<GameEvent>(new TurnNoticeEvent(1)),
        SharedPtr<GameEvent>(new BuildBarrackEvent(0, 1)),
        SharedPtr<GameEvent>(new BuildCannonEvent(0, 1)),
        SharedPtr<GameEvent>(new BuildHarvesterEvent(0, 1)),
        SharedPtr<GameEvent>(new BuildShellEvent(1, 2)),
        SharedPtr<GameEvent>(new BuildSoldierEvent(0, 1, 2)),
        SharedPtr<GameEvent>(new BuildTaxiEvent(0)),
        SharedPtr<GameEvent>(new TurnTimerControlEvent(1)),
        SharedPtr<GameEvent>(new SequencedCollapseEvent(1, false, 0.3f)),
        SharedPtr<GameEvent>(new DebugBuildBarrackEvent(1)),
        SharedPtr<GameEvent>(new DebugBuildCannonEvent(1)),
        SharedPtr<GameEvent>(new DebugBuildHarvesterEvent(1)),
        SharedPtr<GameEvent>(new DebugRaiseTileEvent(1)),
        SharedPtr<GameEvent>(new DebugRemoveBarrackEvent(1)),
        SharedPtr<GameEvent>(new DebugRemoveCannonEvent(1)),
        SharedPtr<GameEvent>(new DebugRemoveHarvesterEvent(1)),
        SharedPtr<GameEvent>(new DebugSetOwnerEvent(0, 1)),
        SharedPtr<GameEvent>(new DebugDropTileEvent(0)),
        SharedPtr<GameEvent>(new TileCrackEvent(1, false, 0.0f, 2)),
        SharedPtr<GameEvent>(new EndTurnEvent()),
        SharedPtr<GameEvent>(new SelectCannonEvent(0, 1)),
        SharedPtr<GameEvent>(new SelectUnitsEvent(0, 1)),
        SharedPtr<GameEvent>(new ComputerTurnEvent()),
        SharedPtr<GameEvent>(
            new ScriptedTurnEvent(SharedPtr<ScriptedCommandList>(new ScriptedCommandList()))),
        SharedPtr<GameEvent>(new DeselectCannonEvent(0)),
        SharedPtr<GameEvent>(new DeselectUnitsEvent(0, false)),
        SharedPtr<GameEvent>(new FireShellEvent(0, 1, 2)),
        SharedPtr<GameEvent>(new DebugMenuNextEvent()),
        SharedPtr<GameEvent>(new DebugMenuPreviousEvent()),
        SharedPtr<GameEvent>(new MatchOverEvent()),
        SharedPtr<GameEvent>(new CancelActionsEvent()),
        SharedPtr<GameEvent>(new ManualHarvestEvent(1)),
        SharedPtr<GameEvent>(new HarvestDropEvent(1, 0, false)),
        SharedPtr<GameEvent>(new TileFocusEvent(0, 1, 5)),
        SharedPtr<GameEvent>(new MoveUnitsEvent(0, false)),
        SharedPtr<GameEvent>(new EliminationEvent(0, 1, 0)),
        SharedPtr<GameEvent>(new SelectFireTargetEvent(0, 1, true)),
        SharedPtr<GameEvent>(new SelectMoveTargetEvent(0, 1, true)),
        SharedPtr<GameEvent>(new DebugSetCreditsEvent(0, 100)),
        SharedPtr<GameEvent>(new DebugSetShellsEvent(1, 2, 3)),
        SharedPtr<GameEvent>(new DebugSetSoldiersEvent(1, 2, 3)),
        SharedPtr<GameEvent>(new SoldierCountEvent(0, 1, true, false)),
        SharedPtr<GameEvent>(new DebugSetDestructibleEvent(1, false)),
        SharedPtr<GameEvent>(new RangeInfoEvent(0, 1, 2)),
        SharedPtr<GameEvent>(new StartTurnEvent()),
        SharedPtr<GameEvent>(new WaitEvent(0.5f)),
        SharedPtr<GameEvent>(new TurnStartFocusEvent(0)),
        SharedPtr<GameEvent>(new SelectTargetEvent(0, 1, true)),
        SharedPtr<GameEvent>(new SoldierBuildCountEvent(0, 1, true, false)),
        SharedPtr<GameEvent>(new ShellBuildCountEvent(0, 1, true, false)),
    };
}

TEST(GameEventCatalogueTest, EveryIdButTheReservedOnesHasExactlyOneClass)
{
    std::set<int32_t> ids;
    for (const SharedPtr<GameEvent>& event : OneOfEach())
    {
        // insert reports false for a repeat, so two classes sharing an id fail here.
        EXPECT_TRUE(ids.insert(event->GetEventType()).second) << event->GetEventType();
        EXPECT_TRUE(IsGameEventType(event->GetEventType())) << event->GetEventType();
    }
    // Ids inside the range that no class uses and IsGameEventType must reject.
    const std::set<int32_t> reserved = {3, 36, 38, 42, 43, 45, 46, 47, 57};
    // Runs from -1 to kGameEventTypeCount itself, one past each end, so both bounds are checked
    // too.
    for (int32_t id = -1; id <= kGameEventTypeCount; ++id)
    {
        // For example 3 is reserved and so false, -1 and kGameEventTypeCount lie outside the
        // range, and 31 is in range and not reserved, so true.
        const bool expected = id >= 0 && id < kGameEventTypeCount && reserved.count(id) == 0;
        EXPECT_EQ(expected, IsGameEventType(id)) << id;
        // With the uniqueness check above, each valid id has exactly one sample class and no
        // invalid id has any.
        EXPECT_EQ(expected, ids.count(id) == 1) << id;
    }
}

TEST(GameEventCatalogueTest, TheTableHasOneRowPerClassAndBuildsEachCommandOfItsOwnType)
{
    std::set<std::string> names;
    size_t rows = 0;
    // Treats the rows as one contiguous array walked by pointer from begin to end.
    for (const GameEventRow* row = GameEventRowsBegin(); row != GameEventRowsEnd(); ++row, ++rows)
    {
        SCOPED_TRACE(row->name);
        // Looking up a row's own type must give back that very row, so no earlier row shares its
        // type.
        EXPECT_EQ(row, FindGameEventRow(row->type));
        EXPECT_TRUE(names.insert(row->name).second);
        // A row travels exactly when it has a create function.
        EXPECT_EQ(row->travels, row->create != nullptr);
        // A row has a property registration function only if it travels and is not built without
        // an archive.
        EXPECT_EQ(row->travels && !row->builtWithoutArchive, row->registerProperties != nullptr);
        if (!row->travels)
            continue;
        // From an empty reader: a command read from its archive reports the
        // archive truncated, one built without an archive reads nothing.
        ByteReader empty(nullptr, 0);
        // create returns an owning pointer; a null one fails the ASSERT and ends this test.
        const OwnerPtr<GameEvent> event = row->create(empty);
        ASSERT_TRUE(event);
        EXPECT_EQ(row->type, event->GetEventType());
        // Rows built without an archive report Ok even from no bytes, while the others must report
        // Truncated, not Ok or another failure.
        EXPECT_EQ(row->builtWithoutArchive ? ReadResult::Ok : ReadResult::Truncated, event->GetReadResult());
    }
    // Ties the table to OneOfEach, so the two lists cannot drift apart.
    EXPECT_EQ(OneOfEach().size(), rows);
}

// A factory that makes an action only for fire-shell events and remembers
// the event it was asked for.
class FireShellOnlyFactory : public ActionFactory
{
public:
    // Minimal Action whose ancestor lookup returns nothing; the test only checks that one was
    // made.
    class MarkerAction : public Action
    {
    public:
        SharedPtr<GameEvent> FindAncestorEvent(const int32_t*, size_t) const override { return {}; }
    };

    // Returns an empty OwnerPtr for every other type; the static_cast is valid only because the
    // type was checked first.
    OwnerPtr<Action> Create(const GameEvent& event) override
    {
        if (event.GetEventType() != kEventFireShell)
            return {};
        asked = &static_cast<const FireShellEvent&>(event);
        return OwnerPtr<Action>(new MarkerAction());
    }

    // Points at the caller's event, so it is valid only while that event lives.
    const FireShellEvent* asked = nullptr;
};

TEST(GameEventCatalogueTest, EventsMakeTheirActionsThroughTheInstalledFactory)
{
    const FireShellEvent fire(0, 1, 2);
    EXPECT_FALSE(fire.CreateAction()); // the null factory makes none

    FireShellOnlyFactory factory;
    // SetActionFactory returns the factory it replaced, kept so it can be restored for later
    // tests.
    ActionFactory* previous = SetActionFactory(&factory);
    EXPECT_TRUE(fire.CreateAction());
    // The factory receives the caller's own event object, by address.
    EXPECT_EQ(&fire, factory.asked);
    // This factory answers only fire-shell events, so a manual-harvest event gets no action.
    EXPECT_FALSE(ManualHarvestEvent(1).CreateAction());

    // EXPECT rather than ASSERT above means this restore always runs; getting back our factory
    // shows it was the installed one.
    EXPECT_EQ(&factory, SetActionFactory(previous));
    // With the earlier factory back in place, the fire-shell event again gets no action.
    EXPECT_FALSE(fire.CreateAction());
}
} // namespace
