/*
 * Clone copies colour and intensity; empty when memory runs out.
 */
#include "Rendering/Parameters/AmbientLight.h"

#include <new>

OwnerPtr<Light> AmbientLight::Clone() const
{
    return OwnerPtr<Light>(new (std::nothrow) AmbientLight(*this));
}
