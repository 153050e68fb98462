#pragma once

#include <cstddef>

namespace Platform
{

// The runtime's conversions between 16-bit wide text and narrow text, as the
// game relied on them in the runtime's default locale: every unit 0..255 is the
// byte of the same value and back. Wide text is UTF-16 in char16_t.

// The byte written for a unit above 255, which no narrow byte can hold. The
// conversion substitutes it and carries on, so the narrow text keeps its length
// and nothing is written outside the destination.
constexpr char kNarrowSubstitute = '?';

// Stand-in for wcstombs: converts source up to its terminator or until
// maxBytes bytes are written, whichever comes first, and returns the number of
// bytes written. The terminator is copied only when it fits within maxBytes
// (and is not counted).
size_t NarrowWideText(char* destination, const char16_t* source, size_t maxBytes);

// Stand-in for mbstowcs: converts source up to its terminator or until
// maxUnits units are written; returns the number of units written, the
// terminator, copied when it fits, not counted.
size_t WidenNarrowText(char16_t* destination, const char* source, size_t maxUnits);

} // namespace Platform
