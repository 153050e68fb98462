#pragma once

#include "Core/ByteReader.h"
#include "Reflection/ReadResult.h"
#include "Resources/ObjectLinkList.h"

class ReflectedObject;

// Reads one object's serialised properties at the reader's position: the
// scalar section (u32 S, then S times a u64 key and its value; a reference key
// holds the u64 object id of its target), then the array section (u32 A, then
// A times a u64 key, a u32 element count n and n elements). Keys are looked up
// in the object's type (parents first); scalars are set through SetLoaded,
// array elements through SetAt after the array has been grown to n (it is never
// shrunk). Object references become link requests in context.links.
//
// Every count, length and key is checked: a key the type does not have, a key
// in the wrong section, a value type the format does not carry, a text without
// its terminator or data that ends early stops the read with that result. The
// object may then hold part of the values; callers discard it.
ReadResult ReadSerialisedProperties(ReflectedObject* object, ByteReader& reader, ObjectReadContext& context);
