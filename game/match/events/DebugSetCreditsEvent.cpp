#include "game/match/events/DebugSetCreditsEvent.h"

#include "game/match/events/ActionFactory.h"

DebugSetCreditsEvent::DebugSetCreditsEvent(uint32_t player, int32_t credits)
    : GameEvent(kType), m_player(player), m_credits(credits)
{
}

OwnerPtr<Action> DebugSetCreditsEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
