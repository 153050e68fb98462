#include "game/match/events/WaitEvent.h"

#include "game/match/events/ActionFactory.h"

WaitEvent::WaitEvent(float waitTime) : GameEvent(kType), m_waitTime(waitTime) {}

OwnerPtr<Action> WaitEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
