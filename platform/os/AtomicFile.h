#pragma once

#include <cstddef>
#include <string>

namespace Platform
{

// Replaces the file at path with the given bytes so that a reader sees either
// the old file or the whole new one, never a part: the bytes go to a
// temporary file beside it, are flushed to the disk and renamed over path.
// False (and path untouched) when any step fails.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);

} // namespace Platform
