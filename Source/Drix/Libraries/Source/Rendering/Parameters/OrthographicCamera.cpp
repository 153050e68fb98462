/*
 * Reads an orthographic lens from four float words, and has the device build the projection from
 * those fields.
 */
#include "Rendering/Parameters/OrthographicCamera.h"

#include "Rendering/Parameters/FloatWords.h"
#include "Rendering/RenderDevice.h"

#include <new>

bool OrthographicCamera::Load(ByteReader& reader)
{
    float words[4];
    if (!ReadFloatWords(reader, words, 4))
        return false;
    // Fields change only after all four words were read, so a short block leaves the camera as it
    // was.
    m_projection.zNear = words[0];
    m_projection.zFar = words[1];
    m_projection.width = words[2];
    m_projection.height = words[3];
    return true;
}

OwnerPtr<Camera> OrthographicCamera::Clone() const
{
    return OwnerPtr<Camera>(new (std::nothrow) OrthographicCamera(*this));
}

Matrix4 OrthographicCamera::MakeProjection(RenderDeviceBase& device) const
{
    Matrix4 projection;
    device.MakeOrthographicMatrix(projection, m_projection.width, m_projection.height, m_projection.zNear,
                                  m_projection.zFar);
    return projection;
}
