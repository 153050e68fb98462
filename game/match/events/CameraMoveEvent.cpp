#include "game/match/events/CameraMoveEvent.h"

#include "game/match/events/ActionFactory.h"

CameraMoveEvent::CameraMoveEvent(const Vector3& from, const Vector3& to)
    : GameEvent(kType), m_from(from), m_to(to)
{
}

OwnerPtr<Action> CameraMoveEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
