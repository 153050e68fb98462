#pragma once

#include "Core/WString.h"

class ByteReader;
class ByteVector;

// The wide text byte form: a u32 count of UTF-16 units including the closing
// NUL, then those units little-endian, the last one 0. An empty text is 6
// bytes.
void AppendWideText(ByteVector& bytes, const WString& text);
// Reads the form: the text up to its first NUL unit; the cursor moves past all
// count units. A count whose units do not fit in what remains fails, leaving
// the text and the cursor as they were.
bool ReadWideText(ByteReader& reader, WString& text);
