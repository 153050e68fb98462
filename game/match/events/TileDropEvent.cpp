#include "game/match/events/TileDropEvent.h"

#include "game/match/events/ActionFactory.h"

TileDropEvent::TileDropEvent(uint32_t tile, int32_t faction, bool lastLayer, bool delayed)
    : GameEvent(kType), m_tile(tile), m_faction(faction), m_lastLayer(lastLayer), m_delayed(delayed)
{
}

OwnerPtr<Action> TileDropEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
