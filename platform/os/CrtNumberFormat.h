#pragma once

#include <cinttypes>
#include <cstdarg>
#include <cstddef>

namespace Platform
{

// The fixed scan and print formats of the engine's number conversions. The
// 64-bit ones are spelled with the portable <cinttypes> macros instead of a
// vendor specifier, so that they read and print full 64-bit values here.
constexpr const char* kFormatInt = "%d";
constexpr const char* kFormatUnsigned = "%u";
constexpr const char* kFormatInt64 = "%" PRId64;
constexpr const char* kFormatUInt64 = "%" PRIu64;
constexpr const char* kScanInt64 = "%" SCNd64;
constexpr const char* kScanUInt64 = "%" SCNu64;
constexpr const char* kFormatReal = "%f";
constexpr const char* kScanAnyBase = "%i";

// Bounded formatted print: writes at most size - 1 characters and always a
// terminator (when size > 0), and returns the length the full output has, so a
// caller sees truncation as a result >= size. Negative on a format error.
int PrintTextList(char* buffer, size_t size, const char* format, va_list arguments);

} // namespace Platform
