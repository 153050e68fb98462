#include "game/actions/GameActionFactory.h"

#include "game/actions/AiTurnAction.h"
#include "game/actions/CameraMoveAction.h"
#include "game/actions/CancelActionsAction.h"
#include "game/actions/DebugSetCreditsAction.h"
#include "game/actions/DebugSetDestructibleAction.h"
#include "game/actions/DebugSetShellsAction.h"
#include "game/actions/DebugSetSoldiersAction.h"
#include "game/actions/EliminationAction.h"
#include "game/actions/EndTurnAction.h"
#include "game/actions/MatchOverAction.h"
#include "game/actions/PassAction.h"
#include "game/actions/ScriptedTurnAction.h"
#include "game/actions/ShellBuildCountAction.h"
#include "game/actions/SoldierBuildCountAction.h"
#include "game/actions/SoldierCountAction.h"
#include "game/actions/StartTurnAction.h"
#include "game/actions/TurnNoticeAction.h"
#include "game/actions/TurnStartFocusAction.h"
#include "game/actions/TurnTimerControlAction.h"
#include "game/actions/WaitAction.h"
#include "game/match/events/GameEventType.h"

OwnerPtr<Action> GameActionFactory::Create(const GameEvent& event)
{
    return CreateSequenced(event, ActionKind::kOwn);
}

OwnerPtr<SequencedAction> GameActionFactory::CreateSequenced(const GameEvent& event, ActionKind)
{
    // The event type names the event's class (the event table), so the casts
    // below are safe.
    SequencedAction* action = nullptr;
    switch (event.GetEventType())
    {
    case kEventComputerTurn:
        action = new AiTurnAction(*m_services.planners);
        break;
    case kEventScriptedTurn:
        action = new ScriptedTurnAction(static_cast<const ScriptedTurnEvent&>(event));
        break;
    case kEventSoldierCount:
        action = new SoldierCountAction(static_cast<const SoldierCountEvent&>(event), m_services);
        break;
    case kEventSoldierBuildCount:
        action = new SoldierBuildCountAction(static_cast<const SoldierBuildCountEvent&>(event), m_services);
        break;
    case kEventShellBuildCount:
        action = new ShellBuildCountAction(static_cast<const ShellBuildCountEvent&>(event), m_services);
        break;
    case kEventDebugSetCredits:
        action = new DebugSetCreditsAction(static_cast<const DebugSetCreditsEvent&>(event));
        break;
    case kEventDebugSetShells:
        action = new DebugSetShellsAction(static_cast<const DebugSetShellsEvent&>(event), m_services);
        break;
    case kEventDebugSetSoldiers:
        action = new DebugSetSoldiersAction(static_cast<const DebugSetSoldiersEvent&>(event), m_services);
        break;
    case kEventDebugSetDestructible:
        action = new DebugSetDestructibleAction(static_cast<const DebugSetDestructibleEvent&>(event));
        break;
    case kEventCameraMove:
        action = new CameraMoveAction(static_cast<const CameraMoveEvent&>(event));
        break;
    case kEventTurnNotice:
        action = new TurnNoticeAction(static_cast<const TurnNoticeEvent&>(event));
        break;
    case kEventTurnTimerControl:
        action = new TurnTimerControlAction(static_cast<const TurnTimerControlEvent&>(event));
        break;
    case kEventTurnStartFocus:
        action = new TurnStartFocusAction(static_cast<const TurnStartFocusEvent&>(event));
        break;
    case kEventEndTurn:
        action = new EndTurnAction();
        break;
    case kEventStartTurn:
        action = new StartTurnAction();
        break;
    case kEventWait:
        action = new WaitAction(static_cast<const WaitEvent&>(event));
        break;
    case kEventCancelActions:
        action = new CancelActionsAction();
        break;
    case kEventElimination:
        action = new EliminationAction(static_cast<const EliminationEvent&>(event), m_services);
        break;
    case kEventMatchOver:
        action = new MatchOverAction(m_services);
        break;
    default:
        action = new PassAction();
        break;
    }
    return OwnerPtr<SequencedAction>(action);
}
