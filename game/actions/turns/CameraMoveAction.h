#pragma once

#include "Core/PausableTimer.h"
#include "Math/Vector3.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/CameraMoveEvent.h"

// Moves the camera rig from the event's start to its target over 0.5 s,
// eased in and out, and ends with the rig exactly at the target. Under a
// parent it does not block the queue.
class CameraMoveAction final : public SequencedAction
{
public:
    static constexpr float kSeconds = 0.5f;

    explicit CameraMoveAction(const CameraMoveEvent& event);

    void Start() override;
    void Update() override;

private:
    Vector3 m_from;
    Vector3 m_to;
    PausableTimer m_timer;
};
