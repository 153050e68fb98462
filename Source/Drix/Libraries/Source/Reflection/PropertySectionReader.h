#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/ByteReader.h"
#include "Reflection/ReadResult.h"
#include "Reflection/ValueType.h"

class ObjectArrayPropertyDescriptor;
class ObjectPropertyDescriptor;
class ReflectedObject;

// Receives the object references a read meets, as the u64 ids of their
// targets; the caller resolves them once every object has been read.
class ObjectReferenceSink
{
public:
    virtual ~ObjectReferenceSink() = default;

    // A reference property (kind 2) of owner.
    virtual void OnReference(ReflectedObject& owner, const ObjectPropertyDescriptor& property,
                             uint64_t targetId) = 0;
    // Element index of an array-of-objects property of owner.
    virtual void OnElementReference(ReflectedObject& owner, const ObjectArrayPropertyDescriptor& property,
                                    size_t index, uint64_t targetId) = 0;
};

// What one reader of property sections accepts and does.
struct PropertyReadPolicy
{
    // The value types accepted in scalar entries and as array elements; any
    // other fails the read with UnsupportedValueType.
    bool (*acceptsScalar)(ValueType type);
    bool (*acceptsElement)(ValueType type);
    // Where object references go. Null: none are allowed (a reference key in
    // the scalar section is WrongSection, reference elements are
    // UnsupportedValueType).
    ObjectReferenceSink* references;
    // Whether each section's entry count is refused up front (Truncated) when
    // that many of the smallest entries could not fit in what remains.
    bool checkSectionCounts;
    // Whether values are stored (and references passed on); false decodes and
    // checks everything and changes nothing.
    bool store;
};

// Reads one object's property sections at the reader's position:
//
//   u32 S, then S times: u64 key id, value          (scalar section)
//   u32 A, then A times: u64 key id, u32 n, n values (array section)
//
// Keys are looked up in the object's type (parents first). A scalar key holds
// one value as ValueCodec encodes it, or for a reference key the u64 id of its
// target; an array is grown to n elements (never shrunk) and its elements set
// in order. Every count, length and key is checked against the data and the
// type: a key the type does not have (UnknownKey), a key in the other section
// (WrongSection), a value type the policy does not accept
// (UnsupportedValueType), a bad value or data that ends early stops the read
// with that result, without reading or allocating past the data. When storing,
// the object may then hold part of the values; the reader's position is
// unspecified.
ReadResult ReadPropertySections(ByteReader& reader, ReflectedObject& object,
                                const PropertyReadPolicy& policy);
