#include "game/match/events/CancelActionsEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(CancelActionsEvent, GameEvent, nullptr)

CancelActionsEvent::CancelActionsEvent() : GameEvent(kType) {}

CancelActionsEvent::CancelActionsEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void CancelActionsEvent::RegisterProperties()
{
    // No keys of its own: the archive holds the base's "event_type" alone.
}
