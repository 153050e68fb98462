#include "game/match/events/EventFactory.h"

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
template <class T> OwnerPtr<GameEvent> Read(ByteReader& reader)
{
    return OwnerPtr<GameEvent>(new T(reader));
}

template <class T> OwnerPtr<GameEvent> Make()
{
    return OwnerPtr<GameEvent>(new T());
}
} // namespace

bool IsPlayerCommandType(int32_t type)
{
    switch (type)
    {
    case kEventBuildBarrack:
    case kEventBuildCannon:
    case kEventBuildHarvester:
    case kEventBuildShell:
    case kEventBuildSoldier:
    case kEventBuildTaxi:
    case kEventEndTurn:
    case kEventSelectCannon:
    case kEventSelectUnits:
    case kEventDeselectCannon:
    case kEventDeselectUnits:
    case kEventFireShell:
    case kEventDebugMenuNext:
    case kEventDebugMenuPrevious:
    case kEventCancelActions:
    case kEventManualHarvest:
    case kEventTileFocus:
    case kEventMoveUnits:
    case kEventSelectFireTarget:
    case kEventSelectMoveTarget:
    case kEventSoldierCount:
    case kEventRangeInfo:
    case kEventSelectTarget:
    case kEventSoldierBuildCount:
    case kEventShellBuildCount:
        return true;
    default:
        return false;
    }
}

OwnerPtr<GameEvent> CreateEventFromMessage(int32_t type, ByteReader& reader)
{
    switch (type)
    {
    case kEventBuildBarrack:
        return Read<BuildBarrackEvent>(reader);
    case kEventBuildCannon:
        return Read<BuildCannonEvent>(reader);
    case kEventBuildHarvester:
        return Read<BuildHarvesterEvent>(reader);
    case kEventBuildShell:
        return Read<BuildShellEvent>(reader);
    case kEventBuildSoldier:
        return Read<BuildSoldierEvent>(reader);
    case kEventBuildTaxi:
        return Read<BuildTaxiEvent>(reader);
    case kEventSelectCannon:
        return Read<SelectCannonEvent>(reader);
    case kEventSelectUnits:
        return Read<SelectUnitsEvent>(reader);
    case kEventDeselectCannon:
        return Read<DeselectCannonEvent>(reader);
    case kEventDeselectUnits:
        return Read<DeselectUnitsEvent>(reader);
    case kEventFireShell:
        return Read<FireShellEvent>(reader);
    case kEventCancelActions:
        return Read<CancelActionsEvent>(reader);
    case kEventManualHarvest:
        return Read<ManualHarvestEvent>(reader);
    case kEventTileFocus:
        return Read<TileFocusEvent>(reader);
    case kEventMoveUnits:
        return Read<MoveUnitsEvent>(reader);
    case kEventSelectFireTarget:
        return Read<SelectFireTargetEvent>(reader);
    case kEventSelectMoveTarget:
        return Read<SelectMoveTargetEvent>(reader);
    case kEventSoldierCount:
        return Read<SoldierCountEvent>(reader);
    case kEventRangeInfo:
        return Read<RangeInfoEvent>(reader);
    case kEventSelectTarget:
        return Read<SelectTargetEvent>(reader);
    case kEventSoldierBuildCount:
        return Read<SoldierBuildCountEvent>(reader);
    case kEventShellBuildCount:
        return Read<ShellBuildCountEvent>(reader);
    case kEventEndTurn:
        return Make<EndTurnEvent>();
    case kEventDebugMenuNext:
        return Make<DebugMenuNextEvent>();
    case kEventDebugMenuPrevious:
        return Make<DebugMenuPreviousEvent>();
    default:
        return OwnerPtr<GameEvent>();
    }
}
