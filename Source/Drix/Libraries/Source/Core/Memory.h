#pragma once

#include <cstddef>

// Memory wrappers under the containers and archives. Each returns 0 on success
// and 1 on failure, and never writes outside [buffer, buffer + size).

// Zeroes count bytes of a buffer of size bytes; fails (writing nothing) when
// count exceeds size.
int ClearBuffer(void* buffer, size_t size, size_t count);

// Copies count bytes into a destination of destinationSize bytes; fails when
// count exceeds destinationSize (the destination is then zeroed, as the checked
// runtime copy does). sourceSize is the caller's statement of the source's
// extent and takes no part in the check.
int CopyBuffer(void* destination, size_t destinationSize, const void* source, size_t sourceSize,
               size_t count);

// As CopyBuffer for ranges that may overlap; on failure nothing is written.
int MoveBuffer(void* destination, size_t destinationSize, const void* source, size_t sourceSize,
               size_t count);
