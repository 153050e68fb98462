#include "game/match/events/CancelActionsEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"
#include "game/match/events/ActionFactory.h"

DRIX_DEFINE_REFLECTED_TYPE(CancelActionsEvent, GameEvent, nullptr)

CancelActionsEvent::CancelActionsEvent() : GameEvent(kType) {}

CancelActionsEvent::CancelActionsEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

OwnerPtr<Action> CancelActionsEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}

void CancelActionsEvent::RegisterProperties()
{
    // No keys of its own: the archive holds the base's "event_type" alone.
}
