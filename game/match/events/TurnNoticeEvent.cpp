#include "game/match/events/TurnNoticeEvent.h"

#include "game/match/events/ActionFactory.h"

TurnNoticeEvent::TurnNoticeEvent(uint32_t player) : GameEvent(kType), m_player(player) {}

OwnerPtr<Action> TurnNoticeEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
