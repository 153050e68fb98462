/*
 * Load reads no bytes and always succeeds; Clone copies the camera.
 */
#include "Rendering/Parameters/LookAtCamera.h"

#include <new>

bool LookAtCamera::Load(ByteReader&)
{
    return true;
}

OwnerPtr<Camera> LookAtCamera::Clone() const
{
    return OwnerPtr<Camera>(new (std::nothrow) LookAtCamera(*this));
}
