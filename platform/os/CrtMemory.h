#pragma once

#include <cstddef>

namespace Platform
{

// Result codes of the checked memory copies, as the C runtime's checked
// functions report them: 0 on success, else an errno value.
constexpr int kMemoryOk = 0;
constexpr int kMemoryInvalidArgument = 22; // EINVAL
constexpr int kMemoryOutOfRange = 34;      // ERANGE

// Stand-in for the runtime's memcpy_s: copies count bytes from source to a
// destination of destinationSize bytes. Fails with kMemoryInvalidArgument when
// a pointer is null (and count > 0), and with kMemoryOutOfRange when count
// exceeds destinationSize, in which case the destination is zeroed. Never writes
// outside [destination, destination + destinationSize).
int CopyMemoryChecked(void* destination, size_t destinationSize, const void* source, size_t count);

// Stand-in for the runtime's memmove_s: as CopyMemoryChecked, but the ranges may
// overlap. On failure the destination is left untouched.
int MoveMemoryChecked(void* destination, size_t destinationSize, const void* source, size_t count);

} // namespace Platform
