#pragma once

#include <cstdint>

// The type id of every game event. The ids are fixed: they travel in online
// match messages, the sequencers and actions dispatch on them and listeners
// compare them. Ids 3, 36, 38, 42, 43, 45, 46, 47 and 57 are reserved: no event
// has them. What the match knows of each id besides its class is its row in
// the table of event types (GameEventTable).
enum GameEventType : int32_t
{
    kEventCameraMove = 0,
    kEventAutoHarvest = 1,
    kEventAutoHarvestAll = 2,
    kEventTileDrop = 4,
    kEventTurnNotice = 5,
    kEventBuildBarrack = 6,
    kEventBuildCannon = 7,
    kEventBuildHarvester = 8,
    kEventBuildShell = 9,
    kEventBuildSoldier = 10,
    kEventBuildTaxi = 11,
    kEventTurnTimerControl = 12,
    kEventSequencedCollapse = 13,
    kEventDebugBuildBarrack = 14,
    kEventDebugBuildCannon = 15,
    kEventDebugBuildHarvester = 16,
    kEventDebugRaiseTile = 17,
    kEventDebugRemoveBarrack = 18,
    kEventDebugRemoveCannon = 19,
    kEventDebugRemoveHarvester = 20,
    kEventDebugSetOwner = 21,
    kEventDebugDropTile = 22,
    kEventTileCrack = 23,
    kEventEndTurn = 24,
    kEventSelectCannon = 25,
    kEventSelectUnits = 26,
    kEventComputerTurn = 27,
    kEventScriptedTurn = 28,
    kEventDeselectCannon = 29,
    kEventDeselectUnits = 30,
    kEventFireShell = 31,
    kEventDebugMenuNext = 32,
    kEventDebugMenuPrevious = 33,
    kEventMatchOver = 34,
    kEventCancelActions = 35,
    kEventManualHarvest = 37,
    kEventHarvestDrop = 39,
    kEventTileFocus = 40,
    kEventMoveUnits = 41,
    kEventElimination = 44,
    kEventSelectFireTarget = 48,
    kEventSelectMoveTarget = 49,
    kEventDebugSetCredits = 50,
    kEventDebugSetShells = 51,
    kEventDebugSetSoldiers = 52,
    kEventSoldierCount = 53,
    kEventDebugSetDestructible = 54,
    kEventRangeInfo = 55,
    kEventStartTurn = 56,
    kEventWait = 58,
    kEventTurnStartFocus = 59,
    kEventSelectTarget = 60,
    kEventSoldierBuildCount = 61,
    kEventShellBuildCount = 62,
};

constexpr int32_t kGameEventTypeCount = 63;

// Whether an id names an event class (0-62 without the reserved ids): whether
// the table of event types has a row for it.
bool IsGameEventType(int32_t type);
