#pragma once

#include "Rendering/Parameters/Light.h"

// Light from a position with a range and three attenuation factors. The
// range is kept for the content; the renderer does not use it.
class PointLight : public Light
{
public:
    // The common block, then range, constant, linear and quadratic
    // attenuation (8 words in all).
    bool Load(ByteReader& reader) override;
    OwnerPtr<Light> Clone() const override;

    void SetPosition(const Vector3& position) { m_position = position; }
    const Vector3& GetPosition() const { return m_position; }
    void SetRange(float range) { m_range = range; }
    float GetRange() const { return m_range; }
    void SetConstantAttenuation(float value) { m_constant = value; }
    float GetConstantAttenuation() const { return m_constant; }
    void SetLinearAttenuation(float value) { m_linear = value; }
    float GetLinearAttenuation() const { return m_linear; }
    void SetQuadraticAttenuation(float value) { m_quadratic = value; }
    float GetQuadraticAttenuation() const { return m_quadratic; }

private:
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    float m_range = 1.0e30f;
    float m_constant = 1.0f;
    float m_linear = 0.0f;
    float m_quadratic = 0.0f;
};
