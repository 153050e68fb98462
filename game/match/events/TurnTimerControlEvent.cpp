#include "game/match/events/TurnTimerControlEvent.h"

#include "game/match/events/ActionFactory.h"

TurnTimerControlEvent::TurnTimerControlEvent(int32_t command) : GameEvent(kType), m_command(command) {}

OwnerPtr<Action> TurnTimerControlEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
