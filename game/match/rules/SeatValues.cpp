/*
 * Clamps and reads per-seat integer arrays as unsigned values. A negative value counts as a very
 * large one.
 */
#include "game/match/rules/SeatValues.h"

void ClampSeatValues(Vector<int32_t>& values, uint32_t max)
{
    for (int32_t& value : values)
        value = static_cast<int32_t>(ClampUnsigned(value, max));
}

uint32_t SeatValue(const Vector<int32_t>& values, uint32_t seat)
{
    return seat < values.Size() ? static_cast<uint32_t>(values[seat]) : 0;
}

uint32_t ClampUnsigned(int32_t value, uint32_t max)
{
    // With max 3, -1 becomes 4294967295 and clamps to 3, while 2 stays 2.
    const uint32_t unsignedValue = static_cast<uint32_t>(value);
    return unsignedValue > max ? max : unsignedValue;
}
