#pragma once

#include "Core/Vector.h"

#include <cstdint>

// Enumerators of the candidate generators: subsets of a given size, and ways to
// share a total among sources with caps.

// First k-subset {0, 1, ..., k-1} of n items (r holds k indices); false when n < k.
bool FirstCombination(Vector<int32_t>& r, int32_t n);
// The next k-subset in order; false after the last.
bool NextCombination(Vector<int32_t>& r, int32_t n);

// Shares `total` among the caps front-first (zeros allowed); false when the caps
// cannot hold it all.
bool FirstDistribution(const Vector<int32_t>& caps, Vector<int32_t>& out, int32_t total);
// The next sharing of the same total; false after the last.
bool NextDistribution(const Vector<int32_t>& caps, Vector<int32_t>& out);

// As FirstDistribution with at least 1 for every source; false when the total is
// smaller than the number of sources or the caps cannot hold it.
bool FirstPositiveDistribution(const Vector<int32_t>& caps, Vector<int32_t>& out, int32_t total);
bool NextPositiveDistribution(const Vector<int32_t>& caps, Vector<int32_t>& out);
