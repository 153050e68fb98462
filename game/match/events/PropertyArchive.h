#pragma once

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Reflection/ReadResult.h"

class ReflectedObject;

// The property archive: the byte form of one reflected object, written and
// read through its type's property descriptors. Game events travel in it, and
// the progress and settings records are saved in it. Little-endian:
//
//   u32 S, then S times: u64 key id, value          (scalar properties)
//   u32 A, then A times: u64 key id, u32 n, n values (array properties)
//
// Entries follow the object's property order (inherited keys first). Values
// are encoded as ValueCodec encodes them: bool 1 byte, 32-bit integers and
// floats 4 bytes, String as u32 L then the text and its terminator. The
// archive names no type; the reader must be handed an object of the class
// that wrote it.

// Appends the object's archive to buffer; bytes already there stay in front.
// The writer carries scalars of value types bool, UInt32, Int32, Float and
// String, and arrays of those element types; other arrays (and object
// references) are left out of the archive. A scalar of any other value type
// fails the write with UnsupportedValueType and appends nothing.
WriteResult WriteProperties(const ReflectedObject& object, ByteVector& buffer);

// Reads one archive from the reader's position into object and leaves the
// reader just past it. Only the properties the archive names change; an array
// grows to the archived count and is never shrunk.
//
// The reader is bounded and strict: a count or value that runs past the data,
// a key the object's type does not have, a scalar entry naming an array key
// (or the reverse), a value type the archive does not carry, or a String
// without its terminator rejects the whole archive. The archive is checked in
// full before anything is stored, so a rejected archive leaves the object
// exactly as it was; nothing is read or allocated past the data. On failure
// the reader's position is unspecified.
ReadResult ReadProperties(ByteReader& reader, ReflectedObject& object);
