/*
 * Backs every factory getter with one constant, stateless creator at namespace scope. The returned
 * references therefore stay valid for the whole program and are shared by all callers.
 */
#include "Rendering/Parameters/ParameterValueFactory.h"

namespace
{
// These creators hold no data; Create uses nothrow new, so each call gives a fresh object or an
// empty pointer.
const ParameterValueCreator<PerspectiveCamera> kPerspectiveCameraCreator;
const ParameterValueCreator<LookAtCamera> kLookAtCameraCreator;
const ParameterValueCreator<OrthographicCamera> kOrthographicCameraCreator;
const ParameterValueCreator<OrthographicLookAtCamera> kOrthographicLookAtCameraCreator;
const ParameterValueCreator<AmbientLight> kAmbientLightCreator;
const ParameterValueCreator<DirectionalLight> kDirectionalLightCreator;
const ParameterValueCreator<PointLight> kPointLightCreator;
} // namespace

const ParameterValueCreator<PerspectiveCamera>& ParameterValueFactory::GetPerspectiveCameraCreator() const
{
    return kPerspectiveCameraCreator;
}

const ParameterValueCreator<LookAtCamera>& ParameterValueFactory::GetLookAtCameraCreator() const
{
    return kLookAtCameraCreator;
}

const ParameterValueCreator<OrthographicCamera>& ParameterValueFactory::GetOrthographicCameraCreator() const
{
    return kOrthographicCameraCreator;
}

const ParameterValueCreator<OrthographicLookAtCamera>&
ParameterValueFactory::GetOrthographicLookAtCameraCreator() const
{
    return kOrthographicLookAtCameraCreator;
}

const ParameterValueCreator<AmbientLight>& ParameterValueFactory::GetAmbientLightCreator() const
{
    return kAmbientLightCreator;
}

const ParameterValueCreator<DirectionalLight>& ParameterValueFactory::GetDirectionalLightCreator() const
{
    return kDirectionalLightCreator;
}

const ParameterValueCreator<PointLight>& ParameterValueFactory::GetPointLightCreator() const
{
    return kPointLightCreator;
}

ParameterValueFactory& GetParameterValueFactory()
{
    // Built on the first call, with thread-safe static initialisation, and destroyed at exit. It
    // is the base class, so the getters return the creators above.
    static ParameterValueFactory s_factory;
    return s_factory;
}
