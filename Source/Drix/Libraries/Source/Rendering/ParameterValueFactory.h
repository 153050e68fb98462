/*
 * Declares the factory that hands out camera and light parameter creators, and the accessor for
 * its shared instance. Each creator's Create makes one default object of its class.
 */
#pragma once
// The process-wide maker of camera and light parameter objects, handed to
// every scene for its camera and light nodes.

#include "Rendering/AmbientLight.h"
#include "Rendering/DirectionalLight.h"
#include "Rendering/LookAtCamera.h"
#include "Rendering/OrthographicCamera.h"
#include "Rendering/OrthographicLookAtCamera.h"
#include "Rendering/ParameterValueCreator.h"
#include "Rendering/PerspectiveCamera.h"
#include "Rendering/PointLight.h"

// The getters are virtual, so a derived factory can return other creators.
class ParameterValueFactory
{
public:
    virtual ~ParameterValueFactory() = default;
    virtual const ParameterValueCreator<PerspectiveCamera>& GetPerspectiveCameraCreator() const;
    virtual const ParameterValueCreator<LookAtCamera>& GetLookAtCameraCreator() const;
    virtual const ParameterValueCreator<OrthographicCamera>& GetOrthographicCameraCreator() const;
    virtual const ParameterValueCreator<OrthographicLookAtCamera>& GetOrthographicLookAtCameraCreator() const;
    virtual const ParameterValueCreator<AmbientLight>& GetAmbientLightCreator() const;
    virtual const ParameterValueCreator<DirectionalLight>& GetDirectionalLightCreator() const;
    virtual const ParameterValueCreator<PointLight>& GetPointLightCreator() const;
};

// Returns the shared factory by reference; it lives until the program ends.
ParameterValueFactory& GetParameterValueFactory();
