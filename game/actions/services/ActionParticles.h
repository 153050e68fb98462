#pragma once

#include <cstdint>

#include "Math/Vector3.h"

// ActionParticles: the particle effects the actions start: the victory effects and the trail behind a moving
// walker. Implemented above the actions by the subsystem that owns it; NullActionParticles stands in until it
// does.
class ActionParticles
{
public:
    virtual ~ActionParticles() = default;

    virtual void StartVictoryEffects(uint32_t winner) = 0;
    virtual void StopVictoryEffects() = 0;
    virtual void EmitWalkerTrail(const Vector3& position) = 0;
};
