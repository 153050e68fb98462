#include "game/match/events/SequencedCollapseEvent.h"

#include "game/match/events/ActionFactory.h"

SequencedCollapseEvent::SequencedCollapseEvent(uint32_t tile, bool flag, float delay)
    : GameEvent(kType), m_tile(tile), m_flag(flag), m_delay(delay)
{
}

OwnerPtr<Action> SequencedCollapseEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
