/*
 * Decodes an object's two property sections, scalars then arrays, looking each key up in the
 * object's type and dispatching on the descriptor's kind. ReadPropertySections runs ReadSection
 * twice. ReadSection reads the count and each key, plus an element count for arrays, then hands
 * off to ReadScalarEntry or ReadArrayEntry. The policy chooses which value types pass, whether
 * counts are checked up front, where reference ids go and whether anything is written; the first
 * result other than Ok ends the whole read.
 */
#include "Reflection/PropertySectionReader.h"

#include "Reflection/PropertyDescriptor.h"
#include "Reflection/PropertyValue.h"
#include "Reflection/ReflectedObject.h"
#include "Reflection/ValueCodec.h"

namespace
{
// The smallest scalar entry (key and a one-byte value) and the smallest array
// entry (key and count), for the up-front count check.
constexpr size_t kMinimumScalarEntry = 8 + 1;
// 8 bytes of u64 key plus 4 of u32 count: an empty array is the smallest array entry.
constexpr size_t kMinimumArrayEntry = 8 + 4;

ReadResult ReadScalarEntry(ByteReader& reader, ReflectedObject& object, const PropertyDescriptor& descriptor,
                           const PropertyReadPolicy& policy)
{
    // A reference key sits in the scalar section as a bare u64 target id. Without a sink this
    // branch is skipped, and the kind check below returns WrongSection.
    if (descriptor.Kind() == PropertyKind::Object && policy.references != nullptr)
    {
        uint64_t targetId = 0;
        if (!reader.ReadUInt64(targetId))
            return ReadResult::Truncated;
        if (policy.store)
            policy.references->OnReference(object, static_cast<const ObjectPropertyDescriptor&>(descriptor),
                                           targetId);
        return ReadResult::Ok;
    }
    if (descriptor.Kind() != PropertyKind::Scalar)
        return ReadResult::WrongSection;

    const auto& scalar = static_cast<const ScalarPropertyDescriptor&>(descriptor);
    const ValueType valueType = scalar.GetValueType();
    // Refused before any byte of the value is read.
    if (!policy.acceptsScalar(valueType))
        return ReadResult::UnsupportedValueType;
    // The value is decoded into this temporary, so SetLoaded only sees a complete value and a bad
    // one leaves the property untouched.
    PropertyValue value(valueType);
    const ReadResult result = ValueCodec::Read(reader, valueType, value.Data());
    if (result != ReadResult::Ok)
        return result;
    if (policy.store)
        scalar.SetLoaded(&object, value.Data());
    return ReadResult::Ok;
}

ReadResult ReadArrayEntry(ByteReader& reader, ReflectedObject& object, const PropertyDescriptor& descriptor,
                          uint32_t elementCount, const PropertyReadPolicy& policy)
{
    if (descriptor.Kind() != PropertyKind::Array)
        return ReadResult::WrongSection;
    const auto& array = static_cast<const ArrayPropertyDescriptor&>(descriptor);
    const ValueType valueType = array.GetValueType();
    const bool references = valueType == ValueType::ObjectReference;
    // A reference array needs both an accepting policy and a sink to pass ids to.
    if (!policy.acceptsElement(valueType) || (references && policy.references == nullptr))
        return ReadResult::UnsupportedValueType;
    // Every element takes at least this many bytes, so a count that can't fit
    // in what remains is refused before the array is grown for it.
    if (elementCount > reader.Remaining() / ValueCodec::MinimumSize(valueType))
        return ReadResult::Truncated;
    // Grows only. With size 5 and count 3, elements 0 to 2 are overwritten and 3 and 4 stay.
    if (policy.store && array.Size(&object) < elementCount)
        array.Resize(&object, elementCount);
    for (uint32_t i = 0; i < elementCount; ++i)
    {
        if (references)
        {
            uint64_t targetId = 0;
            if (!reader.ReadUInt64(targetId))
                return ReadResult::Truncated;
            // Only the id goes to the sink, by index. The slot keeps what it held, or its
            // value-initialised state when Resize just made it.
            if (policy.store)
                policy.references->OnElementReference(
                    object, static_cast<const ObjectArrayPropertyDescriptor&>(array), i, targetId);
            continue;
        }
        PropertyValue value(valueType);
        const ReadResult result = ValueCodec::Read(reader, valueType, value.Data());
        if (result != ReadResult::Ok)
            return result;
        // If a later element fails, the elements already set stay stored.
        if (policy.store)
            array.SetAt(&object, i, value.Data());
    }
    return ReadResult::Ok;
}

// One section: its count, then its entries (an array entry's key is followed
// by its element count, read before the key is looked up).
ReadResult ReadSection(ByteReader& reader, ReflectedObject& object, const PropertyReadPolicy& policy,
                       bool arrays)
{
    const TypeDescriptor* type = object.GetType();
    uint32_t count = 0;
    if (!reader.ReadUInt32(count))
        return ReadResult::Truncated;
    const size_t minimumEntry = arrays ? kMinimumArrayEntry : kMinimumScalarEntry;
    // Division keeps the check free of overflow. With 20 bytes left, scalar entries of at least 9
    // bytes allow a count of up to 2, so 3 is Truncated.
    if (policy.checkSectionCounts && count > reader.Remaining() / minimumEntry)
        return ReadResult::Truncated;
    ReadResult result = ReadResult::Ok;
    // The loop stops at the first entry whose result is not Ok, and that result is returned.
    for (uint32_t i = 0; result == ReadResult::Ok && i < count; ++i)
    {
        uint64_t key = 0;
        uint32_t elementCount = 0;
        // The element count is read before the lookup, so an unknown array key fails only after
        // both fields are consumed.
        if (!reader.ReadUInt64(key) || (arrays && !reader.ReadUInt32(elementCount)))
            return ReadResult::Truncated;
        const PropertyDescriptor* descriptor = type->FindProperty(key);
        if (descriptor == nullptr)
            return ReadResult::UnknownKey;
        result = arrays ? ReadArrayEntry(reader, object, *descriptor, elementCount, policy)
                        : ReadScalarEntry(reader, object, *descriptor, policy);
    }
    return result;
}
} // namespace

ReadResult ReadPropertySections(ByteReader& reader, ReflectedObject& object, const PropertyReadPolicy& policy)
{
    const ReadResult result = ReadSection(reader, object, policy, false);
    if (result != ReadResult::Ok)
        return result;
    // The array section is read only after the scalar section succeeds, and it starts where that
    // section ended.
    return ReadSection(reader, object, policy, true);
}
