#include "game/match/events/PropertyArchive.h"

#include "Reflection/PropertyDescriptor.h"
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

// The smallest scalar entry (key and a one-byte value) and the smallest array
// entry (key and count): counts that could not fit in what remains are refused
// before any entry is looked at.
constexpr size_t kMinimumScalarEntry = 8 + 1;
constexpr size_t kMinimumArrayEntry = 8 + 4;

// One pass over the archive. The checking pass decodes every value and stores
// nothing; the storing pass runs only over an archive the checking pass
// accepted, so it meets no failure.
enum class Pass
{
    Check,
    Store,
};

ReadResult ReadScalars(ByteReader& reader, ReflectedObject& object, Pass pass)
{
    const TypeDescriptor* type = object.GetType();
    uint32_t count = 0;
    if (!reader.ReadUInt32(count))
        return ReadResult::Truncated;
    if (count > reader.Remaining() / kMinimumScalarEntry)
        return ReadResult::Truncated;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint64_t key = 0;
        if (!reader.ReadUInt64(key))
            return ReadResult::Truncated;
        const PropertyDescriptor* descriptor = type->FindProperty(key);
        if (descriptor == nullptr)
            return ReadResult::UnknownKey;
        if (descriptor->Kind() != PropertyKind::Scalar)
            return ReadResult::WrongSection;
        const auto* scalar = static_cast<const ScalarPropertyDescriptor*>(descriptor);
        const ValueType valueType = scalar->GetValueType();
        if (!IsReadable(valueType))
            return ReadResult::UnsupportedValueType;
        PropertyValue value(valueType);
        const ReadResult result = ValueCodec::Read(reader, valueType, value.Data());
        if (result != ReadResult::Ok)
            return result;
        if (pass == Pass::Store)
            scalar->SetLoaded(&object, value.Data());
    }
    return ReadResult::Ok;
}

ReadResult ReadArrays(ByteReader& reader, ReflectedObject& object, Pass pass)
{
    const TypeDescriptor* type = object.GetType();
    uint32_t count = 0;
    if (!reader.ReadUInt32(count))
        return ReadResult::Truncated;
    if (count > reader.Remaining() / kMinimumArrayEntry)
        return ReadResult::Truncated;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint64_t key = 0;
        uint32_t elementCount = 0;
        if (!reader.ReadUInt64(key) || !reader.ReadUInt32(elementCount))
            return ReadResult::Truncated;
        const PropertyDescriptor* descriptor = type->FindProperty(key);
        if (descriptor == nullptr)
            return ReadResult::UnknownKey;
        if (descriptor->Kind() != PropertyKind::Array)
            return ReadResult::WrongSection;
        const auto* array = static_cast<const ArrayPropertyDescriptor*>(descriptor);
        const ValueType valueType = array->GetValueType();
        if (!IsReadable(valueType))
            return ReadResult::UnsupportedValueType;
        // Every element takes at least this many bytes, so a count that can't
        // fit in what remains is refused before the array is grown for it.
        if (elementCount > reader.Remaining() / ValueCodec::MinimumSize(valueType))
            return ReadResult::Truncated;
        if (pass == Pass::Store && array->Size(&object) < elementCount)
            array->Resize(&object, elementCount);
        for (uint32_t j = 0; j < elementCount; ++j)
        {
            PropertyValue value(valueType);
            const ReadResult result = ValueCodec::Read(reader, valueType, value.Data());
            if (result != ReadResult::Ok)
                return result;
            if (pass == Pass::Store)
                array->SetAt(&object, j, value.Data());
        }
    }
    return ReadResult::Ok;
}

ReadResult ReadArchive(ByteReader& reader, ReflectedObject& object, Pass pass)
{
    const ReadResult result = ReadScalars(reader, object, pass);
    if (result != ReadResult::Ok)
        return result;
    return ReadArrays(reader, object, pass);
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
    ByteReader check = reader;
    const ReadResult result = ReadArchive(check, object, Pass::Check);
    if (result != ReadResult::Ok)
        return result;
    return ReadArchive(reader, object, Pass::Store);
}
