#pragma once
// The three images built into the device, as DXT1 DDS files: 0 white
// (4 x 4, 3 levels), 1 black (4 x 4, 3 levels), 2 a linear grey ramp from
// black at the left to white at the right (256 x 4, 9 levels).

#include "Core/ByteVector.h"

#include <cstdint>

ByteVector MakeDefaultImage(uint32_t index);
