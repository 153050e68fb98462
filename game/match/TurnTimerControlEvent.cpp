/*
 * An event carrying an integer timer command; CreateAction passes this event to the action factory
 * and returns the owned action.
 */
#include "game/match/TurnTimerControlEvent.h"

#include "game/match/ActionFactory.h"

TurnTimerControlEvent::TurnTimerControlEvent(int32_t command) : GameEvent(kType), m_command(command) {}

OwnerPtr<Action> TurnTimerControlEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
