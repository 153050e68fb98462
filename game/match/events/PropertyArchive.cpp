#include "game/match/events/PropertyArchive.h"

#include "Reflection/PropertyDescriptor.h"
#include "Reflection/PropertySectionReader.h"
#include "Reflection/PropertyValue.h"
#include "Reflection/ReflectedObject.h"
#include "Reflection/ValueCodec.h"

namespace
{
// The value types the archive writes.
bool IsWritten(ValueType type)
{
    switch (type)
    {
    case ValueType::Bool:
    case ValueType::UInt32:
    case ValueType::Int32:
    case ValueType::Float:
    case ValueType::String:
        return true;
    default:
        return false;
    }
}

// The value types the archive reads: the written ones and the one- and
// two-byte integers.
bool IsReadable(ValueType type)
{
    switch (type)
    {
    case ValueType::Int8:
    case ValueType::UInt8:
    case ValueType::Int16:
    case ValueType::UInt16:
        return true;
    default:
        return IsWritten(type);
    }
}

// The archive's policy: the readable value types, no object references, and
// section counts that can't fit in what remains refused up front.
PropertyReadPolicy ArchivePolicy(bool store)
{
    return {&IsReadable, &IsReadable, nullptr, true, store};
}
} // namespace

WriteResult WriteProperties(const ReflectedObject& object, ByteVector& buffer)
{
    const TypeDescriptor* type = object.GetType();
    uint32_t scalarCount = 0;
    uint32_t arrayCount = 0;
    for (auto it = type->CreatePropertyIterator(); !it->AtEnd(); it->Next())
    {
        const PropertyDescriptor* descriptor = it->Current();
        if (descriptor->Kind() == PropertyKind::Scalar)
        {
            if (!IsWritten(static_cast<const ScalarPropertyDescriptor*>(descriptor)->GetValueType()))
                return WriteResult::UnsupportedValueType;
            ++scalarCount;
        }
        else if (descriptor->Kind() == PropertyKind::Array &&
                 IsWritten(static_cast<const ArrayPropertyDescriptor*>(descriptor)->GetValueType()))
        {
            ++arrayCount;
        }
    }

    buffer.AppendU32(scalarCount);
    if (scalarCount != 0)
        for (auto it = type->CreatePropertyIterator(); !it->AtEnd(); it->Next())
        {
            const PropertyDescriptor* descriptor = it->Current();
            if (descriptor->Kind() != PropertyKind::Scalar)
                continue;
            const auto* scalar = static_cast<const ScalarPropertyDescriptor*>(descriptor);
            PropertyValue value(scalar->GetValueType());
            scalar->Get(&object, value.Data());
            buffer.AppendUInt64(descriptor->GetName());
            ValueCodec::Write(buffer, scalar->GetValueType(), value.Data());
        }

    buffer.AppendU32(arrayCount);
    if (arrayCount != 0)
        for (auto it = type->CreatePropertyIterator(); !it->AtEnd(); it->Next())
        {
            const PropertyDescriptor* descriptor = it->Current();
            if (descriptor->Kind() != PropertyKind::Array)
                continue;
            const auto* array = static_cast<const ArrayPropertyDescriptor*>(descriptor);
            const ValueType valueType = array->GetValueType();
            if (!IsWritten(valueType))
                continue;
            const size_t size = array->Size(&object);
            buffer.AppendUInt64(descriptor->GetName());
            buffer.AppendU32(static_cast<uint32_t>(size));
            for (size_t i = 0; i < size; ++i)
            {
                PropertyValue value(valueType);
                array->GetAt(&object, i, value.Data());
                ValueCodec::Write(buffer, valueType, value.Data());
            }
        }
    return WriteResult::Ok;
}

ReadResult ReadProperties(ByteReader& reader, ReflectedObject& object)
{
    // The checking pass decodes every value and stores nothing; the storing
    // pass runs only over an archive the checking pass accepted, so it meets
    // no failure and a rejected archive leaves the object as it was.
    ByteReader check = reader;
    const ReadResult result = ReadPropertySections(check, object, ArchivePolicy(false));
    if (result != ReadResult::Ok)
        return result;
    return ReadPropertySections(reader, object, ArchivePolicy(true));
}
