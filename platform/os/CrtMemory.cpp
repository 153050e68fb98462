/*
 * Copies memory with the C library after checking the count, then the pointers, then the size.
 */
#include "platform/os/CrtMemory.h"

#include <cstring>

namespace Platform
{

int CopyMemoryChecked(void* destination, size_t destinationSize, const void* source, size_t count)
{
    // A zero count succeeds even with null pointers.
    if (count == 0)
        return kMemoryOk;
    if (destination == nullptr)
        return kMemoryInvalidArgument;
    if (source == nullptr)
    {
        // The copy zeroes the destination on a null source as well as on overflow; the move leaves
        // it untouched.
        std::memset(destination, 0, destinationSize);
        return kMemoryInvalidArgument;
    }
    if (count > destinationSize)
    {
        std::memset(destination, 0, destinationSize);
        return kMemoryOutOfRange;
    }
    std::memcpy(destination, source, count);
    return kMemoryOk;
}

int MoveMemoryChecked(void* destination, size_t destinationSize, const void* source, size_t count)
{
    if (count == 0)
        return kMemoryOk;
    if (destination == nullptr || source == nullptr)
        return kMemoryInvalidArgument;
    if (count > destinationSize)
        return kMemoryOutOfRange;
    std::memmove(destination, source, count);
    return kMemoryOk;
}

} // namespace Platform
