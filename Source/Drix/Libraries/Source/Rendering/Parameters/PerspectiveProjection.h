#pragma once

#include "Math/MathFunctions.h"
#include "Rendering/Parameters/DefaultAspectRatio.h"

// A left-handed perspective lens: vertical field of view in radians and
// aspect ratio width / height; the aspect is the default one at construction.
struct PerspectiveProjection
{
    float zNear = 0.1f;
    float zFar = 10000.0f;
    float fieldOfView = 0.78539816f;
    float aspect = GetAspectRatio();
};
