/*
 * Gives every event class an overload of Create that makes no action, one per type id in the order
 * of GameEventType. The overloads run ascending by id, 54 in all, skipping the reserved ids 3, 36,
 * 38, 42, 43, 45 to 47 and 57. Each returns an empty OwnerPtr, so no Action is allocated and the
 * caller receives nothing to own or run. None reads the event it is handed.
 */
#include "game/match/events/NullActionFactory.h"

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

// Id 0; the empty braces value-initialize the OwnerPtr, holding no Action.
OwnerPtr<Action> NullActionFactory::Create(const CameraMoveEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const AutoHarvestEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const AutoHarvestAllEvent&)
{
    return {};
}

// Id 3 is reserved, so TileDrop (4) directly follows AutoHarvestAll (2) with no overload between.
OwnerPtr<Action> NullActionFactory::Create(const TileDropEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TurnNoticeEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const BuildBarrackEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const BuildCannonEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const BuildHarvesterEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const BuildShellEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const BuildSoldierEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const BuildTaxiEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TurnTimerControlEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const SequencedCollapseEvent&)
{
    return {};
}

// The debug commands, ids 14 to 22, get no action here like every other id.
OwnerPtr<Action> NullActionFactory::Create(const DebugBuildBarrackEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugBuildCannonEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugBuildHarvesterEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugRaiseTileEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugRemoveBarrackEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugRemoveCannonEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugRemoveHarvesterEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugSetOwnerEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugDropTileEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TileCrackEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const EndTurnEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const SelectCannonEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const SelectUnitsEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const ComputerTurnEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const ScriptedTurnEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DeselectCannonEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DeselectUnitsEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const FireShellEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugMenuNextEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugMenuPreviousEvent&)
{
    return {};
}

// Id 34, raised after the last elimination; even the end of the match produces no action here.
OwnerPtr<Action> NullActionFactory::Create(const MatchOverEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const CancelActionsEvent&)
{
    return {};
}

// Id 36 is reserved, so ManualHarvest (37) follows CancelActions (35); no action, so a headless
// match shows nothing for the harvest.
OwnerPtr<Action> NullActionFactory::Create(const ManualHarvestEvent&)
{
    return {};
}

// Id 38 is reserved; HarvestDrop (39) is raised on each machine and gets no action either.
OwnerPtr<Action> NullActionFactory::Create(const HarvestDropEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TileFocusEvent&)
{
    return {};
}

// MoveUnits (41) makes no action regardless of its player or taxi choice.
OwnerPtr<Action> NullActionFactory::Create(const MoveUnitsEvent&)
{
    return {};
}

// Ids 42 and 43 are reserved, so Elimination (44) follows MoveUnits (41).
OwnerPtr<Action> NullActionFactory::Create(const EliminationEvent&)
{
    return {};
}

// Ids 45 to 47 are reserved, so SelectFireTarget (48) follows Elimination (44).
OwnerPtr<Action> NullActionFactory::Create(const SelectFireTargetEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const SelectMoveTargetEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugSetCreditsEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugSetShellsEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugSetSoldiersEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const SoldierCountEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugSetDestructibleEvent&)
{
    return {};
}

// RangeInfo (55) makes no action whatever its player, tile or range-info type.
OwnerPtr<Action> NullActionFactory::Create(const RangeInfoEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const StartTurnEvent&)
{
    return {};
}

// Id 57 is reserved, so Wait (58) follows StartTurn (56).
OwnerPtr<Action> NullActionFactory::Create(const WaitEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TurnStartFocusEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const SelectTargetEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const SoldierBuildCountEvent&)
{
    return {};
}

// Id 62, the highest, one below kGameEventTypeCount (63); a new id would take its overload after
// this one.
OwnerPtr<Action> NullActionFactory::Create(const ShellBuildCountEvent&)
{
    return {};
}
