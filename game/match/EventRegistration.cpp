/*
 * Registers the archive properties of the listed game event classes, at most once per process. A
 * static flag turns every later call into an immediate return. Each class's RegisterProperties
 * adds that class's own keys. GameEvent is registered in the middle of the list, among its
 * subclasses rather than first. Only the classes named here are registered by this function; the
 * events with no data are absent from it.
 */
#include "game/match/EventRegistration.h"

#include "game/match/BuildBarrackEvent.h"
#include "game/match/BuildCannonEvent.h"
#include "game/match/BuildHarvesterEvent.h"
#include "game/match/BuildShellEvent.h"
#include "game/match/BuildSoldierEvent.h"
#include "game/match/BuildTaxiEvent.h"
#include "game/match/CancelActionsEvent.h"
#include "game/match/DeselectCannonEvent.h"
#include "game/match/DeselectUnitsEvent.h"
#include "game/match/FireShellEvent.h"
#include "game/match/ManualHarvestEvent.h"
#include "game/match/MoveUnitsEvent.h"
#include "game/match/RangeInfoEvent.h"
#include "game/match/SelectCannonEvent.h"
#include "game/match/SelectFireTargetEvent.h"
#include "game/match/SelectMoveTargetEvent.h"
#include "game/match/SelectTargetEvent.h"
#include "game/match/SelectUnitsEvent.h"
#include "game/match/ShellBuildCountEvent.h"
#include "game/match/SoldierBuildCountEvent.h"
#include "game/match/SoldierCountEvent.h"
#include "game/match/TileFocusEvent.h"

void RegisterEventProperties()
{
    // A second registration would add every key twice.
    static bool s_registered = false;
    if (s_registered)
        return;
    // The flag is set before any registration runs, so a call that re-enters from inside a
    // RegisterProperties returns at once instead of registering twice.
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
    // GameEvent's own keys are registered here, between subclasses, and the parent-first rule
    // keeps each archive the same wherever this line sits.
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
