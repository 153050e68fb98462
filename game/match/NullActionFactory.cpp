/*
 * Implements an action factory in which every overload, one per event type included here, returns
 * an empty OwnerPtr<Action> and reads nothing from the event. Each event's CreateAction calls
 * GetActionFactory().Create(*this), so overload resolution on the event's static type selects one
 * of these overloads. With this factory in place, no such call yields an action object.
 */
#include "game/match/NullActionFactory.h"

#include "game/match/AutoHarvestAllEvent.h"
#include "game/match/AutoHarvestEvent.h"
#include "game/match/BuildBarrackEvent.h"
#include "game/match/BuildCannonEvent.h"
#include "game/match/BuildHarvesterEvent.h"
#include "game/match/BuildShellEvent.h"
#include "game/match/BuildSoldierEvent.h"
#include "game/match/BuildTaxiEvent.h"
#include "game/match/CameraMoveEvent.h"
#include "game/match/CancelActionsEvent.h"
#include "game/match/ComputerTurnEvent.h"
#include "game/match/DebugBuildBarrackEvent.h"
#include "game/match/DebugBuildCannonEvent.h"
#include "game/match/DebugBuildHarvesterEvent.h"
#include "game/match/DebugDropTileEvent.h"
#include "game/match/DebugMenuNextEvent.h"
#include "game/match/DebugMenuPreviousEvent.h"
#include "game/match/DebugRaiseTileEvent.h"
#include "game/match/DebugRemoveBarrackEvent.h"
#include "game/match/DebugRemoveCannonEvent.h"
#include "game/match/DebugRemoveHarvesterEvent.h"
#include "game/match/DebugSetCreditsEvent.h"
#include "game/match/DebugSetDestructibleEvent.h"
#include "game/match/DebugSetOwnerEvent.h"
#include "game/match/DebugSetShellsEvent.h"
#include "game/match/DebugSetSoldiersEvent.h"
#include "game/match/DeselectCannonEvent.h"
#include "game/match/DeselectUnitsEvent.h"
#include "game/match/EliminationEvent.h"
#include "game/match/EndTurnEvent.h"
#include "game/match/FireShellEvent.h"
#include "game/match/HarvestDropEvent.h"
#include "game/match/ManualHarvestEvent.h"
#include "game/match/MatchOverEvent.h"
#include "game/match/MoveUnitsEvent.h"
#include "game/match/RangeInfoEvent.h"
#include "game/match/ScriptedTurnEvent.h"
#include "game/match/SelectCannonEvent.h"
#include "game/match/SelectFireTargetEvent.h"
#include "game/match/SelectMoveTargetEvent.h"
#include "game/match/SelectTargetEvent.h"
#include "game/match/SelectUnitsEvent.h"
#include "game/match/SequencedCollapseEvent.h"
#include "game/match/ShellBuildCountEvent.h"
#include "game/match/SoldierBuildCountEvent.h"
#include "game/match/SoldierCountEvent.h"
#include "game/match/StartTurnEvent.h"
#include "game/match/TileCrackEvent.h"
#include "game/match/TileDropEvent.h"
#include "game/match/TileFocusEvent.h"
#include "game/match/TurnNoticeEvent.h"
#include "game/match/TurnStartFocusEvent.h"
#include "game/match/TurnTimerControlEvent.h"
#include "game/match/WaitEvent.h"

OwnerPtr<Action> NullActionFactory::Create(const CameraMoveEvent&)
{
    // The parameter is unnamed because none of the event's contents are used.
    return {};
}

// The tile index the event carries is never read, and an empty action comes back.
OwnerPtr<Action> NullActionFactory::Create(const AutoHarvestEvent&)
{
    return {};
}

// Reached from AutoHarvestAllEvent::CreateAction, which forwards *this; nothing is built.
OwnerPtr<Action> NullActionFactory::Create(const AutoHarvestAllEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TileDropEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TurnNoticeEvent&)
{
    return {};
}

// The properties RegisterEventProperties registers for this event play no part in the empty
// result.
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

// The tile stored by the debug event goes unused, and no action is created.
OwnerPtr<Action> NullActionFactory::Create(const DebugBuildBarrackEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugBuildCannonEvent&)
{
    return {};
}

// Ignores the tile stored by DebugBuildHarvesterEvent's constructor.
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

// The result is empty here too, and the tile the event carries is dropped with it.
OwnerPtr<Action> NullActionFactory::Create(const DebugRemoveHarvesterEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugSetOwnerEvent&)
{
    return {};
}

// The player index the event holds is not consulted.
OwnerPtr<Action> NullActionFactory::Create(const DebugDropTileEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TileCrackEvent&)
{
    return {};
}

// EndTurnEvent's CreateAction receives an empty pointer here, just as every event with no data
// does.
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

// No action object is allocated for a ComputerTurnEvent with this factory.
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

// FireShellEvent's registered keys are not consulted, and the overload returns empty like the
// rest.
OwnerPtr<Action> NullActionFactory::Create(const FireShellEvent&)
{
    return {};
}

// Together with the overload below, this makes both debug menu directions produce no action, so
// they behave identically under this factory.
OwnerPtr<Action> NullActionFactory::Create(const DebugMenuNextEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const DebugMenuPreviousEvent&)
{
    return {};
}

// A MatchOverEvent also yields an empty pointer, because nothing in this factory treats it
// specially.
OwnerPtr<Action> NullActionFactory::Create(const MatchOverEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const CancelActionsEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const ManualHarvestEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const HarvestDropEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const TileFocusEvent&)
{
    return {};
}

// MoveUnitsEvent's archived properties are also ignored, and the result carries no action.
OwnerPtr<Action> NullActionFactory::Create(const MoveUnitsEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const EliminationEvent&)
{
    return {};
}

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

// Neither the tile nor the destructible flag that the event stores is read.
OwnerPtr<Action> NullActionFactory::Create(const DebugSetDestructibleEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const RangeInfoEvent&)
{
    return {};
}

OwnerPtr<Action> NullActionFactory::Create(const StartTurnEvent&)
{
    return {};
}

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

OwnerPtr<Action> NullActionFactory::Create(const ShellBuildCountEvent&)
{
    // ShellBuildCountEvent, whose keys RegisterEventProperties adds last, also gets an empty
    // action.
    return {};
}
