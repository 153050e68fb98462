#pragma once

#include <cstdint>

#include "Core/ByteVector.h"
#include "Reflection/ReadResult.h"

class ReflectedObject;

// Writes the serialised form that ReadSerialisedProperties and
// SerialisableManager::ReadEntry read back: the content compiler builds its
// serialisable entries with it.

// Appends the object's properties in iteration order (inherited ones first):
// the scalar section with every scalar property and every reference that is
// set (as its target's object id), then the array section with every array
// property (arrays of objects as object ids, 0 for an empty element). On
// failure nothing is appended.
WriteResult WriteSerialisedProperties(ByteVector& out, const ReflectedObject& object);

// Appends one object of a serialisable entry: the StringId of its type's name,
// nameId, then its properties. A type without a name has no type id and is
// refused.
WriteResult WriteSerialisedObject(ByteVector& out, const ReflectedObject& object, uint64_t nameId);
