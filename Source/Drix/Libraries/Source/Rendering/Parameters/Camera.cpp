/*
 * Uses the explicit projection when flagged, else the subclass's MakeProjection.
 */
#include "Rendering/Parameters/Camera.h"

Matrix4 Camera::GetProjection(RenderDeviceBase& device) const
{
    return m_hasExplicitProjection ? m_explicitProjection : MakeProjection(device);
}
