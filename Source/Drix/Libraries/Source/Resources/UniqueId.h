#pragma once

#include <cstdint>

// A fresh 64-bit id for resources that the program creates at run time: two
// draws of the process-wide Mersenne Twister (seeded with 633), the first
// forming the high half.
uint64_t NewUniqueId();
