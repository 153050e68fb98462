#pragma once

#include "game/match/events/ActionFactory.h"

// NullActionFactory: the stand-in until the action presentation exists. It
// makes no action for any event (every Create returns an empty pointer), so a
// caller must treat an empty action as "nothing to present".
class NullActionFactory : public ActionFactory
{
public:
    OwnerPtr<Action> Create(const CameraMoveEvent& event) override;
    OwnerPtr<Action> Create(const AutoHarvestEvent& event) override;
    OwnerPtr<Action> Create(const AutoHarvestAllEvent& event) override;
    OwnerPtr<Action> Create(const TileDropEvent& event) override;
    OwnerPtr<Action> Create(const TurnNoticeEvent& event) override;
    OwnerPtr<Action> Create(const BuildBarrackEvent& event) override;
    OwnerPtr<Action> Create(const BuildCannonEvent& event) override;
    OwnerPtr<Action> Create(const BuildHarvesterEvent& event) override;
    OwnerPtr<Action> Create(const BuildShellEvent& event) override;
    OwnerPtr<Action> Create(const BuildSoldierEvent& event) override;
    OwnerPtr<Action> Create(const BuildTaxiEvent& event) override;
    OwnerPtr<Action> Create(const TurnTimerControlEvent& event) override;
    OwnerPtr<Action> Create(const SequencedCollapseEvent& event) override;
    OwnerPtr<Action> Create(const DebugBuildBarrackEvent& event) override;
    OwnerPtr<Action> Create(const DebugBuildCannonEvent& event) override;
    OwnerPtr<Action> Create(const DebugBuildHarvesterEvent& event) override;
    OwnerPtr<Action> Create(const DebugRaiseTileEvent& event) override;
    OwnerPtr<Action> Create(const DebugRemoveBarrackEvent& event) override;
    OwnerPtr<Action> Create(const DebugRemoveCannonEvent& event) override;
    OwnerPtr<Action> Create(const DebugRemoveHarvesterEvent& event) override;
    OwnerPtr<Action> Create(const DebugSetOwnerEvent& event) override;
    OwnerPtr<Action> Create(const DebugDropTileEvent& event) override;
    OwnerPtr<Action> Create(const TileCrackEvent& event) override;
    OwnerPtr<Action> Create(const EndTurnEvent& event) override;
    OwnerPtr<Action> Create(const SelectCannonEvent& event) override;
    OwnerPtr<Action> Create(const SelectUnitsEvent& event) override;
    OwnerPtr<Action> Create(const ComputerTurnEvent& event) override;
    OwnerPtr<Action> Create(const ScriptedTurnEvent& event) override;
    OwnerPtr<Action> Create(const DeselectCannonEvent& event) override;
    OwnerPtr<Action> Create(const DeselectUnitsEvent& event) override;
    OwnerPtr<Action> Create(const FireShellEvent& event) override;
    OwnerPtr<Action> Create(const DebugMenuNextEvent& event) override;
    OwnerPtr<Action> Create(const DebugMenuPreviousEvent& event) override;
    OwnerPtr<Action> Create(const MatchOverEvent& event) override;
    OwnerPtr<Action> Create(const CancelActionsEvent& event) override;
    OwnerPtr<Action> Create(const ManualHarvestEvent& event) override;
    OwnerPtr<Action> Create(const HarvestDropEvent& event) override;
    OwnerPtr<Action> Create(const TileFocusEvent& event) override;
    OwnerPtr<Action> Create(const MoveUnitsEvent& event) override;
    OwnerPtr<Action> Create(const EliminationEvent& event) override;
    OwnerPtr<Action> Create(const SelectFireTargetEvent& event) override;
    OwnerPtr<Action> Create(const SelectMoveTargetEvent& event) override;
    OwnerPtr<Action> Create(const DebugSetCreditsEvent& event) override;
    OwnerPtr<Action> Create(const DebugSetShellsEvent& event) override;
    OwnerPtr<Action> Create(const DebugSetSoldiersEvent& event) override;
    OwnerPtr<Action> Create(const SoldierCountEvent& event) override;
    OwnerPtr<Action> Create(const DebugSetDestructibleEvent& event) override;
    OwnerPtr<Action> Create(const RangeInfoEvent& event) override;
    OwnerPtr<Action> Create(const StartTurnEvent& event) override;
    OwnerPtr<Action> Create(const WaitEvent& event) override;
    OwnerPtr<Action> Create(const TurnStartFocusEvent& event) override;
    OwnerPtr<Action> Create(const SelectTargetEvent& event) override;
    OwnerPtr<Action> Create(const SoldierBuildCountEvent& event) override;
    OwnerPtr<Action> Create(const ShellBuildCountEvent& event) override;
};
