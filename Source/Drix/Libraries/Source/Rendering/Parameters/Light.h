#pragma once
// The light parameters the renderer lights with: colour and intensity. The
// scene's light nodes own one and set position or direction themselves.

#include "Core/ByteReader.h"
#include "Core/OwnerPtr.h"
#include "Math/Vector3.h"

class Light
{
public:
    virtual ~Light() = default;

    // Reads the light's block of the scene payload: intensity, colour r, g,
    // b, then what the class adds. False (and the light unchanged) when the
    // block is short.
    virtual bool Load(ByteReader& reader);
    void SetColour(const Vector3& colour) { m_colour = colour; }
    const Vector3& GetColour() const { return m_colour; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    float GetIntensity() const { return m_intensity; }
    virtual OwnerPtr<Light> Clone() const = 0;

protected:
    Light() = default;
    Light(const Light&) = default;
    Light& operator=(const Light&) = default;

    // Takes the four words of the common block.
    void TakeCommonWords(const float words[4]);

private:
    Vector3 m_colour{1.0f, 1.0f, 1.0f};
    float m_intensity = 1.0f;
};
