/*
 * Turns a game event into the action that plays it. Board events (tile drops, cracks, collapses,
 * harvests, builds, shots, moves and focus) go through CreateBoardAction, which may choose between
 * two actions by the requested kind. Every other known event type gets its own action in
 * CreateSequenced's switch. Each action is made on the heap and returned in an OwnerPtr, and an
 * event type neither switch knows yields an empty pointer. Actions that need the HUD, sounds,
 * planners or progress get the shared services, and the event reaches constructors by const
 * reference.
 */
#include "game/actions/GameActionFactory.h"

#include "game/actions/board/AutoHarvestAction.h"
#include "game/actions/board/AutoHarvestAllAction.h"
#include "game/actions/board/BoardSteps.h"
#include "game/actions/board/BuildAction.h"
#include "game/actions/board/FireShellAction.h"
#include "game/actions/board/ManualHarvestAction.h"
#include "game/actions/board/MoveUnitsAction.h"
#include "game/actions/board/SequencedCollapseAction.h"
#include "game/actions/board/TileCollapseAction.h"
#include "game/actions/board/TileLowerAction.h"
#include "game/actions/board/TileSinkAction.h"
#include "game/actions/debug/DebugBuildBarrackAction.h"
#include "game/actions/debug/DebugBuildCannonAction.h"
#include "game/actions/debug/DebugBuildHarvesterAction.h"
#include "game/actions/debug/DebugEliminatePlayerAction.h"
#include "game/actions/debug/DebugMenuNextAction.h"
#include "game/actions/debug/DebugMenuPreviousAction.h"
#include "game/actions/debug/DebugRaiseTileAction.h"
#include "game/actions/debug/DebugRemoveBarrackAction.h"
#include "game/actions/debug/DebugRemoveCannonAction.h"
#include "game/actions/debug/DebugRemoveHarvesterAction.h"
#include "game/actions/debug/DebugSetCreditsAction.h"
#include "game/actions/debug/DebugSetDestructibleAction.h"
#include "game/actions/debug/DebugSetOwnerAction.h"
#include "game/actions/debug/DebugSetShellsAction.h"
#include "game/actions/debug/DebugSetSoldiersAction.h"
#include "game/actions/selection/CancelActionsAction.h"
#include "game/actions/selection/DeselectCannonAction.h"
#include "game/actions/selection/DeselectUnitsAction.h"
#include "game/actions/selection/RangeInfoAction.h"
#include "game/actions/selection/SelectCannonAction.h"
#include "game/actions/selection/SelectFireTargetAction.h"
#include "game/actions/selection/SelectMoveTargetAction.h"
#include "game/actions/selection/SelectTargetAction.h"
#include "game/actions/selection/SelectUnitsAction.h"
#include "game/actions/selection/ShellBuildCountAction.h"
#include "game/actions/selection/SoldierBuildCountAction.h"
#include "game/actions/selection/SoldierCountAction.h"
#include "game/actions/selection/TileFocusAction.h"
#include "game/actions/turns/AiTurnAction.h"
#include "game/actions/turns/CameraMoveAction.h"
#include "game/actions/turns/EliminationAction.h"
#include "game/actions/turns/EndTurnAction.h"
#include "game/actions/turns/MatchOverAction.h"
#include "game/actions/turns/ScriptedTurnAction.h"
#include "game/actions/turns/StartTurnAction.h"
#include "game/actions/turns/TurnNoticeAction.h"
#include "game/actions/turns/TurnStartFocusAction.h"
#include "game/actions/turns/TurnTimerControlAction.h"
#include "game/actions/turns/WaitAction.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/HarvestDropEvent.h"
#include "game/match/events/SequencedCollapseEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/events/TileDropEvent.h"

// Passes kOwn as the kind. A caller that wants the lowering form of a tile drop, crack or harvest
// drop must call CreateSequenced with that case's own kind instead.
OwnerPtr<Action> GameActionFactory::Create(const GameEvent& event)
{
    return CreateSequenced(event, ActionKind::kOwn);
}

// Board events are tried first. Only when CreateBoardAction returns null does the switch below
// run, and a type in neither leaves action null, so callers must check the returned pointer.
OwnerPtr<SequencedAction> GameActionFactory::CreateSequenced(const GameEvent& event, ActionKind kind)
{
    // A non-null board action is wrapped at once, and ownership passes to the returned OwnerPtr.
    if (SequencedAction* board = CreateBoardAction(event, kind))
        return OwnerPtr<SequencedAction>(board);
    // The event type names the event's class (the event table), so the casts
    // below are safe.
    SequencedAction* action = nullptr;
    switch (event.GetEventType())
    {
    // The computer turn reads nothing from the event; it only needs the planners from the
    // services.
    case kEventComputerTurn:
        action = new AiTurnAction(*m_services.planners);
        break;
    case kEventScriptedTurn:
        action = new ScriptedTurnAction(static_cast<const ScriptedTurnEvent&>(event));
        break;
    case kEventSoldierCount:
        action = new SoldierCountAction(static_cast<const SoldierCountEvent&>(event), m_services);
        break;
    case kEventSoldierBuildCount:
        action = new SoldierBuildCountAction(static_cast<const SoldierBuildCountEvent&>(event), m_services);
        break;
    case kEventShellBuildCount:
        action = new ShellBuildCountAction(static_cast<const ShellBuildCountEvent&>(event), m_services);
        break;
    case kEventSelectCannon:
        action = new SelectCannonAction(static_cast<const SelectCannonEvent&>(event), m_services);
        break;
    case kEventSelectUnits:
        action = new SelectUnitsAction(static_cast<const SelectUnitsEvent&>(event), m_services);
        break;
    case kEventDeselectCannon:
        action = new DeselectCannonAction(static_cast<const DeselectCannonEvent&>(event));
        break;
    case kEventDeselectUnits:
        action = new DeselectUnitsAction(static_cast<const DeselectUnitsEvent&>(event), m_services);
        break;
    // The debug menu steps, end of turn, start of turn and cancel actions take no data from the
    // event.
    case kEventDebugMenuNext:
        action = new DebugMenuNextAction();
        break;
    case kEventDebugMenuPrevious:
        action = new DebugMenuPreviousAction();
        break;
    case kEventSelectFireTarget:
        action = new SelectFireTargetAction(static_cast<const SelectFireTargetEvent&>(event));
        break;
    case kEventSelectMoveTarget:
        action = new SelectMoveTargetAction(static_cast<const SelectMoveTargetEvent&>(event), m_services);
        break;
    case kEventRangeInfo:
        action = new RangeInfoAction(static_cast<const RangeInfoEvent&>(event));
        break;
    case kEventSelectTarget:
        action = new SelectTargetAction(static_cast<const SelectTargetEvent&>(event));
        break;
    case kEventDebugSetCredits:
        action = new DebugSetCreditsAction(static_cast<const DebugSetCreditsEvent&>(event));
        break;
    case kEventDebugSetShells:
        action = new DebugSetShellsAction(static_cast<const DebugSetShellsEvent&>(event), m_services);
        break;
    case kEventDebugSetSoldiers:
        action = new DebugSetSoldiersAction(static_cast<const DebugSetSoldiersEvent&>(event), m_services);
        break;
    case kEventDebugSetDestructible:
        action = new DebugSetDestructibleAction(static_cast<const DebugSetDestructibleEvent&>(event));
        break;
    case kEventDebugBuildBarrack:
        action = new DebugBuildBarrackAction(static_cast<const DebugBuildBarrackEvent&>(event));
        break;
    case kEventDebugBuildCannon:
        action = new DebugBuildCannonAction(static_cast<const DebugBuildCannonEvent&>(event));
        break;
    case kEventDebugBuildHarvester:
        action = new DebugBuildHarvesterAction(static_cast<const DebugBuildHarvesterEvent&>(event));
        break;
    case kEventDebugRaiseTile:
        action = new DebugRaiseTileAction(static_cast<const DebugRaiseTileEvent&>(event));
        break;
    case kEventDebugRemoveBarrack:
        action = new DebugRemoveBarrackAction(static_cast<const DebugRemoveBarrackEvent&>(event));
        break;
    case kEventDebugRemoveCannon:
        action = new DebugRemoveCannonAction(static_cast<const DebugRemoveCannonEvent&>(event));
        break;
    case kEventDebugRemoveHarvester:
        action = new DebugRemoveHarvesterAction(static_cast<const DebugRemoveHarvesterEvent&>(event));
        break;
    case kEventDebugSetOwner:
        action = new DebugSetOwnerAction(static_cast<const DebugSetOwnerEvent&>(event));
        break;
    case kEventDebugDropTile:
        action = new DebugEliminatePlayerAction(static_cast<const DebugDropTileEvent&>(event), m_services);
        break;
    case kEventCameraMove:
        action = new CameraMoveAction(static_cast<const CameraMoveEvent&>(event));
        break;
    case kEventTurnNotice:
        action = new TurnNoticeAction(static_cast<const TurnNoticeEvent&>(event));
        break;
    case kEventTurnTimerControl:
        action = new TurnTimerControlAction(static_cast<const TurnTimerControlEvent&>(event));
        break;
    case kEventTurnStartFocus:
        action = new TurnStartFocusAction(static_cast<const TurnStartFocusEvent&>(event));
        break;
    case kEventEndTurn:
        action = new EndTurnAction();
        break;
    case kEventStartTurn:
        action = new StartTurnAction();
        break;
    case kEventWait:
        action = new WaitAction(static_cast<const WaitEvent&>(event));
        break;
    case kEventCancelActions:
        action = new CancelActionsAction();
        break;
    case kEventElimination:
        action = new EliminationAction(static_cast<const EliminationEvent&>(event), m_services);
        break;
    // The match-over action reads nothing from the event, only the services.
    case kEventMatchOver:
        action = new MatchOverAction(m_services);
        break;
    default:
        // An event type without an action is not queued.
        break;
    }
    // Wrapping a null pointer gives an empty OwnerPtr, and no object was made in that case.
    return OwnerPtr<SequencedAction>(action);
}

// Returns a raw heap pointer that the caller must take ownership of; CreateSequenced wraps it
// right away. Null means the event is not a board event, which lets CreateSequenced fall through
// to its own switch.
SequencedAction* GameActionFactory::CreateBoardAction(const GameEvent& event, ActionKind kind)
{
    ActionServices& services = m_services;
    switch (event.GetEventType())
    {
    // A tile drop has two forms. With kind kTileDrop it becomes a TileLowerAction using the
    // faction's drop animation (delayed or not) and the faction's impact time. Any other kind
    // gives a TileCollapseAction that is told whether this is the tile's last layer.
    case kEventTileDrop:
    {
        const auto& drop = static_cast<const TileDropEvent&>(event);
        if (kind == ActionKind::kTileDrop)
            return new TileLowerAction(services, drop.GetTile(),
                                       DropAnimationType(drop.GetFaction(), drop.IsDelayed()),
                                       drop.GetFaction(), DropImpactTime(drop.GetFaction()));
        // A delayed drop passes 0.3 as the collapse delay and an immediate one passes 0.0; for
        // example, IsDelayed() true gives 0.3f.
        return new TileCollapseAction(services, drop.GetTile(), drop.GetFaction(), drop.IsLastLayer(),
                                      drop.IsDelayed() ? 0.3f : 0.0f);
    }
    case kEventSequencedCollapse:
    {
        const auto& collapse = static_cast<const SequencedCollapseEvent&>(event);
        return new SequencedCollapseAction(services, collapse.GetTile(), collapse.GetFlag(),
                                           collapse.GetDelay());
    }
    // With kind kTileCrack, a crack becomes a TileLowerAction with the crack's effect id, -1 as
    // faction and -1.0f as impact time. Any other kind gives the same sequenced collapse that
    // kEventSequencedCollapse makes, using the crack's flag and delay.
    case kEventTileCrack:
    {
        const auto& crack = static_cast<const TileCrackEvent&>(event);
        if (kind == ActionKind::kTileCrack)
            return new TileLowerAction(services, crack.GetTile(), crack.GetEffectId(), -1, -1.0f);
        return new SequencedCollapseAction(services, crack.GetTile(), crack.GetFlag(), crack.GetDelay());
    }
    // With kind kHarvestDrop, a harvest drop becomes a TileLowerAction with the faction's
    // power-harvest animation, -1.0f where a tile drop passes its impact time, and a trailing
    // true. Any other kind makes the tile sink with the event's flag.
    case kEventHarvestDrop:
    {
        const auto& drop = static_cast<const HarvestDropEvent&>(event);
        if (kind == ActionKind::kHarvestDrop)
            return new TileLowerAction(services, drop.GetTile(),
                                       PowerHarvestAnimationType(drop.GetFaction(), false), drop.GetFaction(),
                                       -1.0f, true);
        return new TileSinkAction(services, drop.GetTile(), drop.GetFlag());
    }
    // The batch needs no event data, because it collects the current player's harvesters itself
    // when it starts.
    case kEventAutoHarvestAll:
        return new AutoHarvestAllAction(services);
    // AutoHarvestAction stores a reference to this event, so the event has to stay alive while
    // that action runs.
    case kEventAutoHarvest:
        return new AutoHarvestAction(static_cast<const AutoHarvestEvent&>(event), services);
    case kEventManualHarvest:
        return new ManualHarvestAction(static_cast<const ManualHarvestEvent&>(event), services);
    // All six build events share BuildAction, which receives the event without a cast.
    case kEventBuildBarrack:
    case kEventBuildCannon:
    case kEventBuildHarvester:
    case kEventBuildShell:
    case kEventBuildSoldier:
    case kEventBuildTaxi:
        return new BuildAction(event, services);
    case kEventFireShell:
        return new FireShellAction(static_cast<const FireShellEvent&>(event), services);
    case kEventMoveUnits:
        return new MoveUnitsAction(static_cast<const MoveUnitsEvent&>(event), services);
    case kEventTileFocus:
        return new TileFocusAction(static_cast<const TileFocusEvent&>(event));
    // Null hands the event back to CreateSequenced's own switch.
    default:
        return nullptr;
    }
}
