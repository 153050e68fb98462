#pragma once

#include <cstdint>

#include "Core/Vector.h"

// Helpers for the per-seat arrays of the campaign and tutorial tables, which
// the content gives as integers and the game reads as unsigned values.

// Every element above max becomes max, comparing unsigned (so negative values
// become max too).
void ClampSeatValues(Vector<int32_t>& values, uint32_t max);

// Element seat of a per-seat array, unsigned; 0 beyond the end.
uint32_t SeatValue(const Vector<int32_t>& values, uint32_t seat);

// min(value, max), comparing unsigned.
uint32_t ClampUnsigned(int32_t value, uint32_t max);
