#include "game/match/events/GameEventType.h"

bool IsGameEventType(int32_t type)
{
    switch (type)
    {
    case kEventCameraMove:
    case kEventAutoHarvest:
    case kEventAutoHarvestAll:
    case kEventTileDrop:
    case kEventTurnNotice:
    case kEventBuildBarrack:
    case kEventBuildCannon:
    case kEventBuildHarvester:
    case kEventBuildShell:
    case kEventBuildSoldier:
    case kEventBuildTaxi:
    case kEventTurnTimerControl:
    case kEventSequencedCollapse:
    case kEventDebugBuildBarrack:
    case kEventDebugBuildCannon:
    case kEventDebugBuildHarvester:
    case kEventDebugRaiseTile:
    case kEventDebugRemoveBarrack:
    case kEventDebugRemoveCannon:
    case kEventDebugRemoveHarvester:
    case kEventDebugSetOwner:
    case kEventDebugDropTile:
    case kEventTileCrack:
    case kEventEndTurn:
    case kEventSelectCannon:
    case kEventSelectUnits:
    case kEventComputerTurn:
    case kEventScriptedTurn:
    case kEventDeselectCannon:
    case kEventDeselectUnits:
    case kEventFireShell:
    case kEventDebugMenuNext:
    case kEventDebugMenuPrevious:
    case kEventMatchOver:
    case kEventCancelActions:
    case kEventManualHarvest:
    case kEventHarvestDrop:
    case kEventTileFocus:
    case kEventMoveUnits:
    case kEventElimination:
    case kEventSelectFireTarget:
    case kEventSelectMoveTarget:
    case kEventDebugSetCredits:
    case kEventDebugSetShells:
    case kEventDebugSetSoldiers:
    case kEventSoldierCount:
    case kEventDebugSetDestructible:
    case kEventRangeInfo:
    case kEventStartTurn:
    case kEventWait:
    case kEventTurnStartFocus:
    case kEventSelectTarget:
    case kEventSoldierBuildCount:
    case kEventShellBuildCount:
        return true;
    default:
        return false;
    }
}
