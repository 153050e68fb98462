/*
 * Holds one row per event type id in ascending id order. Each row gives the name, whether the type
 * travels between peers, whether it is built without reading its archive, its end-action flag, the
 * maker that rebuilds it from a reader and the function registering its keys. A compile-time check
 * keeps the rows ordered, in range and consistent. A constexpr index maps each id to its row, so
 * FindGameEventRow answers without searching. The factory and the message reader look rows up by
 * id to decide whether a type travels and how to build it. The registration walks
 * GameEventRowsBegin to GameEventRowsEnd to register every row's keys.
 */
#include "game/match/events/GameEventTable.h"

#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/DebugMenuNextEvent.h"
#include "game/match/events/DebugMenuPreviousEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/DeselectUnitsEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/ShellBuildCountEvent.h"
#include "game/match/events/SoldierBuildCountEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/events/TileFocusEvent.h"

namespace
{
// Maker for commands with an archive: the reading constructor runs ReadArchive, so the result is
// never empty and callers check its GetReadResult rather than a null pointer.
template <class T> OwnerPtr<GameEvent> Read(ByteReader& reader)
{
    return OwnerPtr<GameEvent>(new T(reader));
}

// Maker for rows built without their archive: the reader is left untouched here, and
// ReadEventMessage reads and checks the archive into the new event afterwards.
template <class T> OwnerPtr<GameEvent> Make(ByteReader&)
{
    return OwnerPtr<GameEvent>(new T());
}

// Named column values, so each row below reads as words. kTravels marks a player command that
// peers exchange, kStays an event each machine raises itself.
constexpr bool kTravels = true;
constexpr bool kStays = false;
// kNoArchive fills the builtWithoutArchive column: such a row's maker is Make and its archive is
// read by the caller, not the constructor.
constexpr bool kNoArchive = true;
constexpr bool kArchive = false;
// Values for the ends-action column; this file only stores the flag.
constexpr bool kEndsAction = true;
constexpr bool kNoEnd = false;

// clang-format off
constexpr GameEventRow kRows[] = {
    // type                       name                   travels   no archive  ends action  create                           own keys
    {kEventCameraMove,            "CameraMove",            kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventAutoHarvest,           "AutoHarvest",           kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventAutoHarvestAll,        "AutoHarvestAll",        kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventTileDrop,              "TileDrop",              kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventTurnNotice,            "TurnNotice",            kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventBuildBarrack,          "BuildBarrack",          kTravels, kArchive,   kEndsAction, &Read<BuildBarrackEvent>,        &BuildBarrackEvent::RegisterProperties},
    {kEventBuildCannon,           "BuildCannon",           kTravels, kArchive,   kEndsAction, &Read<BuildCannonEvent>,         &BuildCannonEvent::RegisterProperties},
    {kEventBuildHarvester,        "BuildHarvester",        kTravels, kArchive,   kEndsAction, &Read<BuildHarvesterEvent>,      &BuildHarvesterEvent::RegisterProperties},
    {kEventBuildShell,            "BuildShell",            kTravels, kArchive,   kEndsAction, &Read<BuildShellEvent>,          &BuildShellEvent::RegisterProperties},
    {kEventBuildSoldier,          "BuildSoldier",          kTravels, kArchive,   kEndsAction, &Read<BuildSoldierEvent>,        &BuildSoldierEvent::RegisterProperties},
    {kEventBuildTaxi,             "BuildTaxi",             kTravels, kArchive,   kEndsAction, &Read<BuildTaxiEvent>,           &BuildTaxiEvent::RegisterProperties},
    {kEventTurnTimerControl,      "TurnTimerControl",      kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventSequencedCollapse,     "SequencedCollapse",     kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugBuildBarrack,     "DebugBuildBarrack",     kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugBuildCannon,      "DebugBuildCannon",      kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugBuildHarvester,   "DebugBuildHarvester",   kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugRaiseTile,        "DebugRaiseTile",        kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugRemoveBarrack,    "DebugRemoveBarrack",    kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugRemoveCannon,     "DebugRemoveCannon",     kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugRemoveHarvester,  "DebugRemoveHarvester",  kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugSetOwner,         "DebugSetOwner",         kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugDropTile,         "DebugDropTile",         kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventTileCrack,             "TileCrack",             kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventEndTurn,               "EndTurn",               kTravels, kNoArchive, kNoEnd,      &Make<EndTurnEvent>,             nullptr},
    {kEventSelectCannon,          "SelectCannon",          kTravels, kArchive,   kNoEnd,      &Read<SelectCannonEvent>,        &SelectCannonEvent::RegisterProperties},
    {kEventSelectUnits,           "SelectUnits",           kTravels, kArchive,   kNoEnd,      &Read<SelectUnitsEvent>,         &SelectUnitsEvent::RegisterProperties},
    {kEventComputerTurn,          "ComputerTurn",          kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventScriptedTurn,          "ScriptedTurn",          kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDeselectCannon,        "DeselectCannon",        kTravels, kArchive,   kNoEnd,      &Read<DeselectCannonEvent>,      &DeselectCannonEvent::RegisterProperties},
    {kEventDeselectUnits,         "DeselectUnits",         kTravels, kArchive,   kNoEnd,      &Read<DeselectUnitsEvent>,       &DeselectUnitsEvent::RegisterProperties},
    {kEventFireShell,             "FireShell",             kTravels, kArchive,   kEndsAction, &Read<FireShellEvent>,           &FireShellEvent::RegisterProperties},
    {kEventDebugMenuNext,         "DebugMenuNext",         kTravels, kNoArchive, kNoEnd,      &Make<DebugMenuNextEvent>,       nullptr},
    {kEventDebugMenuPrevious,     "DebugMenuPrevious",     kTravels, kNoArchive, kNoEnd,      &Make<DebugMenuPreviousEvent>,   nullptr},
    {kEventMatchOver,             "MatchOver",             kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventCancelActions,         "CancelActions",         kTravels, kArchive,   kNoEnd,      &Read<CancelActionsEvent>,       &CancelActionsEvent::RegisterProperties},
    {kEventManualHarvest,         "ManualHarvest",         kTravels, kArchive,   kEndsAction, &Read<ManualHarvestEvent>,       &ManualHarvestEvent::RegisterProperties},
    {kEventHarvestDrop,           "HarvestDrop",           kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventTileFocus,             "TileFocus",             kTravels, kArchive,   kNoEnd,      &Read<TileFocusEvent>,           &TileFocusEvent::RegisterProperties},
    {kEventMoveUnits,             "MoveUnits",             kTravels, kArchive,   kEndsAction, &Read<MoveUnitsEvent>,           &MoveUnitsEvent::RegisterProperties},
    {kEventElimination,           "Elimination",           kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventSelectFireTarget,      "SelectFireTarget",      kTravels, kArchive,   kNoEnd,      &Read<SelectFireTargetEvent>,    &SelectFireTargetEvent::RegisterProperties},
    {kEventSelectMoveTarget,      "SelectMoveTarget",      kTravels, kArchive,   kNoEnd,      &Read<SelectMoveTargetEvent>,    &SelectMoveTargetEvent::RegisterProperties},
    {kEventDebugSetCredits,       "DebugSetCredits",       kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugSetShells,        "DebugSetShells",        kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventDebugSetSoldiers,      "DebugSetSoldiers",      kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventSoldierCount,          "SoldierCount",          kTravels, kArchive,   kNoEnd,      &Read<SoldierCountEvent>,        &SoldierCountEvent::RegisterProperties},
    {kEventDebugSetDestructible,  "DebugSetDestructible",  kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventRangeInfo,             "RangeInfo",             kTravels, kArchive,   kNoEnd,      &Read<RangeInfoEvent>,           &RangeInfoEvent::RegisterProperties},
    {kEventStartTurn,             "StartTurn",             kStays,   kArchive,   kEndsAction, nullptr,                         nullptr},
    {kEventWait,                  "Wait",                  kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventTurnStartFocus,        "TurnStartFocus",        kStays,   kArchive,   kNoEnd,      nullptr,                         nullptr},
    {kEventSelectTarget,          "SelectTarget",          kTravels, kArchive,   kNoEnd,      &Read<SelectTargetEvent>,        &SelectTargetEvent::RegisterProperties},
    {kEventSoldierBuildCount,     "SoldierBuildCount",     kTravels, kArchive,   kNoEnd,      &Read<SoldierBuildCountEvent>,   &SoldierBuildCountEvent::RegisterProperties},
    {kEventShellBuildCount,       "ShellBuildCount",       kTravels, kArchive,   kNoEnd,      &Read<ShellBuildCountEvent>,     &ShellBuildCountEvent::RegisterProperties},
};
// clang-format on

constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// The rows are ascending and inside the id range, so a row's id can index the
// position table below, and 25 commands travel: another travelling command
// changes what peers accept, so the count is raised knowingly. (That exactly the travelling
// commands have a maker, and those with an archive their keys, is checked by
// the catalogue test: the compiler does not compare function addresses in a
// constant expression.)
constexpr bool RowsAreSound()
{
    // Counts travelling rows while checking each row against the one before it.
    size_t travelling = 0;
    for (size_t i = 0; i < kRowCount; ++i)
    {
        const GameEventRow& row = kRows[i];
        // Refusing ids outside 0 to kGameEventTypeCount-1 keeps the position table in bounds.
        // Strict ascent rules out duplicates: with ids 5 then 5, the second row would overwrite
        // the first's position.
        if (row.type < 0 || row.type >= kGameEventTypeCount || (i > 0 && row.type <= kRows[i - 1].type))
            return false;
        // A no-archive row must travel, because only travelling rows are built by
        // ReadEventMessage, which reads their archive separately.
        if (row.builtWithoutArchive && !row.travels)
            return false;
        travelling += row.travels ? 1 : 0;
    }
    // Adding or dropping a travelling command fails this check until the expected count of 25 is
    // changed with it.
    return travelling == 25;
}
// Evaluated during compilation, so a misordered or inconsistent table stops the build instead of
// misrouting lookups.
static_assert(RowsAreSound(), "the table of event types is out of order or inconsistent");

// The row position of every id; -1 for ids without a row.
struct RowIndex
{
    // Indexed by type id. An int8_t slot holds row positions up to 127, so the table must stay
    // under 128 rows.
    int8_t position[kGameEventTypeCount];
};

constexpr RowIndex MakeRowIndex()
{
    // Value-initialised to 0, which is a valid position (the first row), so every slot is set to
    // -1 before the rows are entered.
    RowIndex index{};
    for (int32_t id = 0; id < kGameEventTypeCount; ++id)
        index.position[id] = -1;
    // Each row writes its own position at its id; the range check above keeps kRows[i].type a
    // valid index.
    for (size_t i = 0; i < kRowCount; ++i)
        index.position[kRows[i].type] = static_cast<int8_t>(i);
    return index;
}

// Built during compilation, so lookups need no start-up work.
constexpr RowIndex kRowIndex = MakeRowIndex();
} // namespace

const GameEventRow* FindGameEventRow(int32_t type)
{
    // Negative or too large ids are refused before indexing; -1 and kGameEventTypeCount both give
    // nullptr.
    if (type < 0 || type >= kGameEventTypeCount)
        return nullptr;
    const int8_t position = kRowIndex.position[type];
    // A -1 slot marks a reserved or unknown id and gives nullptr. For end turn (24) the slot holds
    // its row's position, and that row is returned.
    return position >= 0 ? &kRows[position] : nullptr;
}

const GameEventRow* GameEventRowsBegin()
{
    // Begin and end form a half-open range over every row in id order; RegisterEventProperties
    // walks it and skips rows without keys of their own.
    return kRows;
}

const GameEventRow* GameEventRowsEnd()
{
    return kRows + kRowCount;
}
