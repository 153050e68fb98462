/*
 * Clone copies direction and common fields; empty on allocation failure.
 */
#include "Rendering/Parameters/DirectionalLight.h"

#include <new>

OwnerPtr<Light> DirectionalLight::Clone() const
{
    return OwnerPtr<Light>(new (std::nothrow) DirectionalLight(*this));
}
