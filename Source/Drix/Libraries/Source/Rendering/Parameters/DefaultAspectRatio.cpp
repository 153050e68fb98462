/*
 * Existing perspective lenses keep the aspect copied at their construction.
 */
#include "Rendering/Parameters/DefaultAspectRatio.h"

namespace
{
float s_aspectRatio = 4.0f / 3.0f;
}

void SetAspectRatio(float aspect)
{
    s_aspectRatio = aspect;
}

float GetAspectRatio()
{
    return s_aspectRatio;
}
