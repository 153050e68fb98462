#pragma once

#include "Core/OwnerPtr.h"
#include "game/match/events/Action.h"

class AutoHarvestAllEvent;
class AutoHarvestEvent;
class BuildBarrackEvent;
class BuildCannonEvent;
class BuildHarvesterEvent;
class BuildShellEvent;
class BuildSoldierEvent;
class BuildTaxiEvent;
class CameraMoveEvent;
class CancelActionsEvent;
class ComputerTurnEvent;
class DebugBuildBarrackEvent;
class DebugBuildCannonEvent;
class DebugBuildHarvesterEvent;
class DebugDropTileEvent;
class DebugMenuNextEvent;
class DebugMenuPreviousEvent;
class DebugRaiseTileEvent;
class DebugRemoveBarrackEvent;
class DebugRemoveCannonEvent;
class DebugRemoveHarvesterEvent;
class DebugSetCreditsEvent;
class DebugSetDestructibleEvent;
class DebugSetOwnerEvent;
class DebugSetShellsEvent;
class DebugSetSoldiersEvent;
class DeselectCannonEvent;
class DeselectUnitsEvent;
class EliminationEvent;
class EndTurnEvent;
class FireShellEvent;
class HarvestDropEvent;
class ManualHarvestEvent;
class MatchOverEvent;
class MoveUnitsEvent;
class RangeInfoEvent;
class ScriptedTurnEvent;
class SelectCannonEvent;
class SelectFireTargetEvent;
class SelectMoveTargetEvent;
class SelectTargetEvent;
class SelectUnitsEvent;
class SequencedCollapseEvent;
class ShellBuildCountEvent;
class SoldierBuildCountEvent;
class SoldierCountEvent;
class StartTurnEvent;
class TileCrackEvent;
class TileDropEvent;
class TileFocusEvent;
class TurnNoticeEvent;
class TurnStartFocusEvent;
class TurnTimerControlEvent;
class WaitEvent;

// ActionFactory: makes the action that presents a game event. Each event's
// CreateAction calls the overload for its own class, so the action
// presentation, which sits above the match model, builds its actions without
// the match including it. The application installs the real factory at
// start-up; until then the null factory answers.
class ActionFactory
{
public:
    virtual ~ActionFactory() = default;

    virtual OwnerPtr<Action> Create(const CameraMoveEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const AutoHarvestEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const AutoHarvestAllEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const TileDropEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const TurnNoticeEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const BuildBarrackEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const BuildCannonEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const BuildHarvesterEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const BuildShellEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const BuildSoldierEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const BuildTaxiEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const TurnTimerControlEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const SequencedCollapseEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugBuildBarrackEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugBuildCannonEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugBuildHarvesterEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugRaiseTileEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugRemoveBarrackEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugRemoveCannonEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugRemoveHarvesterEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugSetOwnerEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugDropTileEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const TileCrackEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const EndTurnEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const SelectCannonEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const SelectUnitsEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const ComputerTurnEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const ScriptedTurnEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DeselectCannonEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DeselectUnitsEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const FireShellEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugMenuNextEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugMenuPreviousEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const MatchOverEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const CancelActionsEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const ManualHarvestEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const HarvestDropEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const TileFocusEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const MoveUnitsEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const EliminationEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const SelectFireTargetEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const SelectMoveTargetEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugSetCreditsEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugSetShellsEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugSetSoldiersEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const SoldierCountEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const DebugSetDestructibleEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const RangeInfoEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const StartTurnEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const WaitEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const TurnStartFocusEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const SelectTargetEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const SoldierBuildCountEvent& event) = 0;
    virtual OwnerPtr<Action> Create(const ShellBuildCountEvent& event) = 0;
};

// The installed factory (the null factory when none is installed).
ActionFactory& GetActionFactory();

// Installs factory (not owned; it must outlive its installation); null
// installs the null factory again. Returns the factory installed before.
ActionFactory* SetActionFactory(ActionFactory* factory);
