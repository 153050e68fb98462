/*
 * Gives one getter per camera and light class, each returning a creator by constant reference.
 * GetParameterValueFactory returns the one shared instance.
 */
#pragma once
// The process-wide maker of camera and light parameter objects, handed to
// every scene for its camera and light nodes.

#include "Rendering/Parameters/AmbientLight.h"
#include "Rendering/Parameters/DirectionalLight.h"
#include "Rendering/Parameters/LookAtCamera.h"
#include "Rendering/Parameters/OrthographicCamera.h"
#include "Rendering/Parameters/OrthographicLookAtCamera.h"
#include "Rendering/Parameters/ParameterValueCreator.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/Parameters/PointLight.h"

// Holds no state; its getters are virtual so a subclass may supply other creators.
class ParameterValueFactory
{
public:
    virtual ~ParameterValueFactory() = default;
    // The returned creators make default objects; an empty pointer means memory ran out.
    virtual const ParameterValueCreator<PerspectiveCamera>& GetPerspectiveCameraCreator() const;
    virtual const ParameterValueCreator<LookAtCamera>& GetLookAtCameraCreator() const;
    virtual const ParameterValueCreator<OrthographicCamera>& GetOrthographicCameraCreator() const;
    virtual const ParameterValueCreator<OrthographicLookAtCamera>& GetOrthographicLookAtCameraCreator() const;
    virtual const ParameterValueCreator<AmbientLight>& GetAmbientLightCreator() const;
    virtual const ParameterValueCreator<DirectionalLight>& GetDirectionalLightCreator() const;
    virtual const ParameterValueCreator<PointLight>& GetPointLightCreator() const;
};

// The first call constructs the factory; every call returns that same object.
ParameterValueFactory& GetParameterValueFactory();
