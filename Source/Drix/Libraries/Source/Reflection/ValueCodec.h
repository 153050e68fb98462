#pragma once

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Reflection/ReadResult.h"
#include "Reflection/ValueType.h"

// The byte encoding of single property values, shared by the serialised
// records of the content and the property archives: little-endian, no padding.
//   bool, one-byte integers: 1 byte     two-byte integers: u16
//   32-bit integers, float: 4 bytes     double: 8 bytes
//   String: u32 L, then L bytes holding the text and its terminator
//   Vector2/3/4, ColourRgb, Colour: their floats in field order
//   Quaternion: x, y, z, w (held w, x, y, z in memory)
//   resource reference: the u64 StringId
// Object references are u64 object ids, read and written by the callers (they
// become links). The reserved id has no encoding.
class ValueCodec
{
public:
    // Whether a scalar (kind 0) property of this type can be read and written.
    static bool IsScalarEncoded(ValueType type);
    // Whether an array property with elements of this type can be read and
    // written (object references included, as ids).
    static bool IsElementEncoded(ValueType type);

    // The fewest bytes a value of type takes (a String's length word; an
    // object reference's id); at least 1.
    static size_t MinimumSize(ValueType type);

    // Reads one value of type into out (a pointer to the type's C++ type). On
    // failure out is unchanged and the reader stays usable for reporting.
    static ReadResult Read(ByteReader& reader, ValueType type, void* out);

    // Appends one value; false for a type without an encoding.
    static bool Write(ByteVector& out, ValueType type, const void* value);
};
