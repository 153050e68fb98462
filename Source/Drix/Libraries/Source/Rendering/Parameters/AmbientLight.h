#pragma once

#include "Rendering/Parameters/Light.h"

// Light from everywhere; colour and intensity only.
class AmbientLight : public Light
{
public:
    OwnerPtr<Light> Clone() const override;
};
