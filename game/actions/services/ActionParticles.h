#pragma once

#include <cstdint>

#include "Math/Vector3.h"

// ActionParticles: the particle effects the actions start: the victory effects and the trail behind a moving
// walker. Implemented above the actions by the application.
class ActionParticles
{
public:
    virtual ~ActionParticles() = default;

    virtual void StartVictoryEffects(uint32_t winner) = 0;
    virtual void StopVictoryEffects() = 0;
    // One trail at a time: starting a trail stops the one before.
    virtual void StartWalkerTrail(const Vector3& position) = 0;
    // The trail moves to the position.
    virtual void EmitWalkerTrail(const Vector3& position) = 0;
    // The trail spawns no more; its particles die out.
    virtual void StopWalkerTrail() = 0;
};
