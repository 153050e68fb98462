/*
 * Load consumes nothing and succeeds; Clone copies position, target, up and lens.
 */
#include "Rendering/Parameters/OrthographicLookAtCamera.h"

#include <new>

bool OrthographicLookAtCamera::Load(ByteReader&)
{
    return true;
}

OwnerPtr<Camera> OrthographicLookAtCamera::Clone() const
{
    return OwnerPtr<Camera>(new (std::nothrow) OrthographicLookAtCamera(*this));
}
