#pragma once

#include "Core/BitStream.h"
#include "Core/ByteVector.h"
#include "Core/WString.h"

#include <cstdint>

// The field encodings the room messages share. A bytes field is a 16-bit count
// and that many bytes; a wide-text field a 16-bit count of units and each unit
// low byte first. The readers are bounded by what the stream still holds: a
// count larger than the bits that follow fails the stream (BitStream::HasFailed)
// and gives an empty value, so a short body never allocates or reads past its end.

void WriteUInt64(BitStream& stream, uint64_t value);
uint64_t ReadUInt64(BitStream& stream);

// Longer values than a count of 16 bits holds keep their first 65,535 elements.
void WriteByteField(BitStream& stream, const ByteVector& bytes);
ByteVector ReadByteField(BitStream& stream);

void WriteWideField(BitStream& stream, const WString& text);
WString ReadWideField(BitStream& stream);

// A member's name is a persona name: at most 64 UTF-16 units. A longer one
// keeps its first 64 units, or 63 where the 64th would split a surrogate pair.
WString CutMemberName(const WString& name);

// Marks the stream failed, as a read past its end does.
void FailStream(BitStream& stream);
