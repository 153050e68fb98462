#pragma once

#include "Math/Colour.h"
#include "Math/Vector2.h"
#include "Math/Vector3.h"

#include <cstdint>

// Packing of float colours into 32-bit device colours. Each channel is scaled
// by 255 and truncated; channels are expected in [0, 1] and are neither
// clamped nor masked, so a channel outside that range spills into its
// neighbours (callers pass clamped colours).
uint32_t PackColourArgb(const Colour& colour); // 0xAARRGGBB, the device's order
uint32_t PackColourRgba(const Colour& colour); // 0xRRGGBBAA
uint32_t PackOpaqueRgb(const Vector3& rgb);    // 0xFFRRGGBB
uint32_t PackRgbOpaque(const Vector3& rgb);    // 0xRRGGBBFF

// Adds min(c, 1) per channel to colour's r, g and b; alpha is unchanged.
void AddClampedColour(Colour& colour, const Colour& c);

// Exact equality of every component.
bool ColourEquals(const Colour& a, const Colour& b);
bool Vector3Equals(const Vector3& a, const Vector3& b);

// Centre of the colour's texel in a 64 x 64 palette texture addressed by the
// upper four bits of its red, green and blue bytes.
Vector2 ColourLookupCoordinate(const Vector3& rgb);
