/*
 * Maps one draw of the C runtime generator onto a requested range.
 */
#include "Core/Random.h"

#include "platform/os/CrtRandom.h"

int RandomInt(int a, int b)
{
    const double r = static_cast<double>(Platform::Rand());
    const double span = static_cast<double>(b) - static_cast<double>(a) + 1.0;
    // With a = 1, b = 6 and r = 32767, the product is 32767 / 32768 * 6 = 5.9998, which truncates
    // to 5 and gives 6.
    return a + static_cast<int>(r * (1.0 / 32768.0) * span);
}

float RandomFloat(float a, float b)
{
    const double r = static_cast<double>(Platform::Rand());
    return static_cast<float>(static_cast<double>(a) + r / static_cast<double>(Platform::kRandMax) *
                                                           (static_cast<double>(b) - static_cast<double>(a)));
}
