/*
 * Reads a point light's eight-word block and clones point lights.
 */
#include "Rendering/Parameters/PointLight.h"

#include "Rendering/Parameters/FloatWords.h"

#include <new>

bool PointLight::Load(ByteReader& reader)
{
    float words[8];
    if (!ReadFloatWords(reader, words, 8))
        return false;
    TakeCommonWords(words);
    // Words 0 to 3 went to the common fields; range and attenuation follow.
    m_range = words[4];
    m_constant = words[5];
    m_linear = words[6];
    m_quadratic = words[7];
    return true;
}

OwnerPtr<Light> PointLight::Clone() const
{
    return OwnerPtr<Light>(new (std::nothrow) PointLight(*this));
}
