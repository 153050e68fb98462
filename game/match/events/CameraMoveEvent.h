#pragma once

#include <cstdint>

#include "Math/Vector3.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 0: moves the camera from one position to another. Raised on each machine, never sent; its
// values are plain fields.
class CameraMoveEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventCameraMove;

    // from: the camera position to start from.
    // to: the position to move to.
    CameraMoveEvent(const Vector3& from, const Vector3& to);

    const Vector3& GetFrom() const { return m_from; }
    const Vector3& GetTo() const { return m_to; }

private:
    Vector3 m_from;
    Vector3 m_to;
};
