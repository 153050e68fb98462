/*
 * Bounds-checked zeroing, copying and moving of raw buffers, reporting 0 on success and 1 on
 * failure; copies and moves leave the check to the platform layer.
 */
#include "Core/Memory.h"

#include "platform/os/CrtMemory.h"

#include <cstring>

int ClearBuffer(void* buffer, size_t size, size_t count)
{
    // Size 8 with count 9 fails; a null buffer is accepted only with count 0.
    if (count > size || (buffer == nullptr && count > 0))
        return 1;
    if (count > 0)
        std::memset(buffer, 0, count);
    return 0;
}

int CopyBuffer(void* destination, size_t destinationSize, const void* source, size_t /*sourceSize*/,
               size_t count)
{
    return Platform::CopyMemoryChecked(destination, destinationSize, source, count) == Platform::kMemoryOk
               ? 0
               : 1;
}

int MoveBuffer(void* destination, size_t destinationSize, const void* source, size_t /*sourceSize*/,
               size_t count)
{
    return Platform::MoveMemoryChecked(destination, destinationSize, source, count) == Platform::kMemoryOk
               ? 0
               : 1;
}
