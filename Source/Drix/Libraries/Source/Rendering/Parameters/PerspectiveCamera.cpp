/*
 * Reads a perspective lens from three float words and has the device build its projection.
 */
#include "Rendering/Parameters/PerspectiveCamera.h"

#include "Rendering/Parameters/FloatWords.h"
#include "Rendering/RenderDevice.h"

#include <new>

bool PerspectiveCamera::Load(ByteReader& reader)
{
    float words[3];
    if (!ReadFloatWords(reader, words, 3))
        return false;
    // All three fields are set only after a complete read, so a short block leaves them unchanged.
    m_projection.zNear = words[0];
    m_projection.zFar = words[1];
    m_projection.fieldOfView = words[2];
    return true;
}

OwnerPtr<Camera> PerspectiveCamera::Clone() const
{
    return OwnerPtr<Camera>(new (std::nothrow) PerspectiveCamera(*this));
}

Matrix4 PerspectiveCamera::MakeProjection(RenderDeviceBase& device) const
{
    Matrix4 projection;
    // The aspect is the one copied at construction or set later; Load never reads it from the
    // block.
    device.MakePerspectiveMatrix(projection, m_projection.fieldOfView, m_projection.aspect,
                                 m_projection.zNear, m_projection.zFar);
    return projection;
}
