#include "game/match/events/GameEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"
#include "game/match/events/ActionFactory.h"
#include "game/match/events/PropertyArchive.h"

DRIX_DEFINE_REFLECTED_TYPE(GameEvent, ReflectedObject, nullptr)

void GameEvent::RegisterProperties()
{
    StaticType()->AddProperty(MakeScalarProperty<&GameEvent::GetEventType, &GameEvent::SetEventTypeValue>(
        MakeStringId("event_type").GetValue()));
}

OwnerPtr<Action> GameEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}

void GameEvent::ReadArchive(ByteReader& reader)
{
    // The sequencers and actions know an event's class by its type id, so an
    // archive may not change it: one naming another type is refused.
    const int32_t classType = m_eventType;
    m_readResult = ReadProperties(reader, *this);
    if (m_eventType != classType)
    {
        m_eventType = classType;
        if (m_readResult == ReadResult::Ok)
            m_readResult = ReadResult::UnknownType;
    }
}
