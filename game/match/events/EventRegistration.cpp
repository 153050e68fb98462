#include "game/match/events/EventRegistration.h"

#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/DeselectUnitsEvent.h"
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

void RegisterEventProperties()
{
    // A second registration would add every key twice.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;

    // The order between classes does not matter (a type's parent keys always
    // come first); the order of the keys within a class is the archive order.
    BuildBarrackEvent::RegisterProperties();
    BuildCannonEvent::RegisterProperties();
    BuildHarvesterEvent::RegisterProperties();
    BuildShellEvent::RegisterProperties();
    BuildSoldierEvent::RegisterProperties();
    BuildTaxiEvent::RegisterProperties();
    SelectCannonEvent::RegisterProperties();
    DeselectCannonEvent::RegisterProperties();
    SelectUnitsEvent::RegisterProperties();
    DeselectUnitsEvent::RegisterProperties();
    FireShellEvent::RegisterProperties();
    GameEvent::RegisterProperties();
    ManualHarvestEvent::RegisterProperties();
    MoveUnitsEvent::RegisterProperties();
    TileFocusEvent::RegisterProperties();
    SelectFireTargetEvent::RegisterProperties();
    SoldierCountEvent::RegisterProperties();
    RangeInfoEvent::RegisterProperties();
    SelectMoveTargetEvent::RegisterProperties();
    SelectTargetEvent::RegisterProperties();
    SoldierBuildCountEvent::RegisterProperties();
    ShellBuildCountEvent::RegisterProperties();
    CancelActionsEvent::RegisterProperties();
}
