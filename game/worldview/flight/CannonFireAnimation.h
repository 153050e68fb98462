#pragma once

#include "Core/String.h"

#include <cstdint>

// The fire animation a cannon plays for a turret aimed at a yaw: the faction's
// "<prefix>_<building>_fire_anim", with the suffix of the aim's sector for the
// models animated per sector, and the turn the turret adds to its aim for that
// animation (-1, 0 or +1 times the orientation displacement).
struct CannonFireAnimation
{
    String name;
    int32_t displacement = 0;

    // yawDegrees in [0, 360); building is "barrack", "cannon" or
    // "cannonbarrack".
    static CannonFireAnimation Choose(uint32_t faction, const char* building, float yawDegrees);
};
