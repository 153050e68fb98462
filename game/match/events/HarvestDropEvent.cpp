#include "game/match/events/HarvestDropEvent.h"

#include "game/match/events/ActionFactory.h"

HarvestDropEvent::HarvestDropEvent(uint32_t tile, int32_t faction, bool flag)
    : GameEvent(kType), m_tile(tile), m_faction(faction), m_flag(flag)
{
}

OwnerPtr<Action> HarvestDropEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
