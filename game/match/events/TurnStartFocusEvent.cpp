#include "game/match/events/TurnStartFocusEvent.h"

#include "game/match/events/ActionFactory.h"

TurnStartFocusEvent::TurnStartFocusEvent(uint32_t player) : GameEvent(kType), m_player(player) {}

OwnerPtr<Action> TurnStartFocusEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
