#pragma once

#include <cstdint>

#include "Math/Matrix4.h"

// A frame that emission sources emit in: rows 0 to 2 the orientation,
// elements 12 to 14 the origin. A top-level frame follows its effect's
// transform; a child's frame follows one particle of its parent emitter (slot
// and id tell whether the slot still holds that particle).
struct ParticleTracker
{
    Matrix4 matrix;
    // The emission sources whose frame this is.
    int32_t references = 0;
    uint32_t slot = 0;
    uint32_t id = 0;
};
