/*
 * An event carrying a float wait time; CreateAction gets its action from the action factory.
 */
#include "game/match/WaitEvent.h"

#include "game/match/ActionFactory.h"

WaitEvent::WaitEvent(float waitTime) : GameEvent(kType), m_waitTime(waitTime) {}

OwnerPtr<Action> WaitEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
