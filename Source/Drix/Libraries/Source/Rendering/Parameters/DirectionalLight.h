#pragma once

#include "Rendering/Parameters/Light.h"

// Light along one direction, which is kept as given (not normalised).
class DirectionalLight : public Light
{
public:
    OwnerPtr<Light> Clone() const override;
    void SetDirection(const Vector3& direction) { m_direction = direction; }
    const Vector3& GetDirection() const { return m_direction; }

private:
    Vector3 m_direction{0.0f, -1.0f, 0.0f};
};
