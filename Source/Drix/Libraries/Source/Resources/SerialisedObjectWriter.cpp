/*
 * Writes a reflected object in the layout the property reader expects: a type id and a name id,
 * then a scalar section and an array section, each a u32 count followed by its entries. Each
 * section is built in a local buffer so its count can be written ahead of its entries.
 * WriteSerialisedProperties and WriteSerialisedObject also build in a local vector and append to
 * out only on success, so a failure leaves out as it was. Object references are written as ids
 * looked up in the ObjectRegistry, so every referenced target must be registered before writing.
 */
#include "Resources/SerialisedObjectWriter.h"

#include "Reflection/ObjectRegistry.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/PropertyValue.h"
#include "Reflection/ReflectedObject.h"
#include "Reflection/ValueCodec.h"

namespace
{
// A null target is written as id 0. A non-null target with no registry id fails the write instead
// of being written as 0, the value that stands for an empty reference.
WriteResult WriteReferenceId(ByteVector& out, const ReflectedObject* target)
{
    uint64_t id = 0;
    if (target != nullptr)
    {
        id = ObjectRegistry::FindId(target);
        if (id == 0)
            return WriteResult::UnregisteredTarget;
    }
    out.AppendUInt64(id);
    return WriteResult::Ok;
}

WriteResult WriteScalars(ByteVector& out, const ReflectedObject& object)
{
    // The entries are collected here first because their count is known only after the walk and
    // must come before them in out.
    ByteVector entries;
    uint32_t count = 0;
    for (auto it = object.GetType()->CreatePropertyIterator(); !it->AtEnd(); it->Next())
    {
        const PropertyDescriptor* descriptor = it->Current();
        // Scalar properties and single object references share this section, each keyed by the
        // descriptor's name.
        if (descriptor->Kind() == PropertyKind::Scalar)
        {
            const auto* scalar = static_cast<const ScalarPropertyDescriptor*>(descriptor);
            const ValueType valueType = scalar->GetValueType();
            // One scalar of a type the codec cannot encode fails the whole object.
            if (!ValueCodec::IsScalarEncoded(valueType))
                return WriteResult::UnsupportedValueType;
            // The value is copied out through the getter into a buffer typed by valueType, then
            // encoded from that buffer.
            PropertyValue value(valueType);
            scalar->Get(&object, value.Data());
            entries.AppendUInt64(descriptor->GetName());
            ValueCodec::Write(entries, valueType, value.Data());
            ++count;
        }
        else if (descriptor->Kind() == PropertyKind::Object)
        {
            const ReflectedObject* target =
                static_cast<const ObjectPropertyDescriptor*>(descriptor)->Get(&object);
            if (target == nullptr)
                continue; // an unset reference is left out and stays unset
            entries.AppendUInt64(descriptor->GetName());
            const WriteResult result = WriteReferenceId(entries, target);
            if (result != WriteResult::Ok)
                return result;
            ++count;
        }
    }
    out.AppendU32(count);
    out.AppendBytes(entries.Data(), entries.Size());
    return WriteResult::Ok;
}

WriteResult WriteArrays(ByteVector& out, const ReflectedObject& object)
{
    ByteVector entries;
    uint32_t count = 0;
    for (auto it = object.GetType()->CreatePropertyIterator(); !it->AtEnd(); it->Next())
    {
        const PropertyDescriptor* descriptor = it->Current();
        if (descriptor->Kind() != PropertyKind::Array)
            continue;
        const auto* array = static_cast<const ArrayPropertyDescriptor*>(descriptor);
        const ValueType valueType = array->GetValueType();
        if (!ValueCodec::IsElementEncoded(valueType))
            return WriteResult::UnsupportedValueType;
        const size_t size = array->Size(&object);
        entries.AppendUInt64(descriptor->GetName());
        // The element count comes before the elements: an array of three ints gives its key, then
        // 3, then three encoded ints.
        entries.AppendU32(static_cast<uint32_t>(size));
        for (size_t i = 0; i < size; ++i)
        {
            PropertyValue value(valueType);
            array->GetAt(&object, i, value.Data());
            // Reference elements are written as registry ids, so a null element becomes 0, while
            // other element types go through the codec.
            if (valueType == ValueType::ObjectReference)
            {
                const WriteResult result = WriteReferenceId(entries, value.As<ReflectedObject*>());
                if (result != WriteResult::Ok)
                    return result;
            }
            else
            {
                ValueCodec::Write(entries, valueType, value.Data());
            }
        }
        // count counts array properties, not elements, so an empty array still adds an entry with
        // n = 0.
        ++count;
    }
    out.AppendU32(count);
    out.AppendBytes(entries.Data(), entries.Size());
    return WriteResult::Ok;
}
} // namespace

WriteResult WriteSerialisedProperties(ByteVector& out, const ReflectedObject& object)
{
    ByteVector properties;
    // Scalars always come before arrays, and arrays are written only when the scalars succeeded.
    WriteResult result = WriteScalars(properties, object);
    if (result == WriteResult::Ok)
        result = WriteArrays(properties, object);
    if (result == WriteResult::Ok)
        out.AppendBytes(properties.Data(), properties.Size());
    return result;
}

WriteResult WriteSerialisedObject(ByteVector& out, const ReflectedObject& object, uint64_t nameId)
{
    // TypeNameId gives 0 for a type without a name, and such a type is refused before anything is
    // staged.
    const uint64_t typeId = TypeNameId(object.GetType());
    if (typeId == 0)
        return WriteResult::UnnamedType;
    ByteVector record;
    record.AppendUInt64(typeId);
    record.AppendUInt64(nameId);
    const WriteResult result = WriteSerialisedProperties(record, object);
    if (result == WriteResult::Ok)
        out.AppendBytes(record.Data(), record.Size());
    return result;
}
