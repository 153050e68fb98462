#include "game/match/events/DebugRaiseTileEvent.h"

#include "game/match/events/ActionFactory.h"

DebugRaiseTileEvent::DebugRaiseTileEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugRaiseTileEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
