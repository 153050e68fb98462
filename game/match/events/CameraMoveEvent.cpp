/*
 * Stores the start and end camera positions together with the event's type id.
 */
#include "game/match/events/CameraMoveEvent.h"

CameraMoveEvent::CameraMoveEvent(const Vector3& from, const Vector3& to)
    : GameEvent(kType), m_from(from), m_to(to)
{
}
