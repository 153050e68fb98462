#include "Resources/SerialisedPropertyReader.h"

#include "Reflection/PropertyDescriptor.h"
#include "Reflection/PropertyValue.h"
#include "Reflection/ReflectedObject.h"
#include "Reflection/ValueCodec.h"

namespace
{
void AddLink(ObjectReadContext& context, ObjectLinkRecord* record, uint64_t targetId)
{
    if (context.links != nullptr)
        context.links->Add(record, targetId, context.scopeId);
    else
        delete record;
}

ReadResult ReadScalars(ReflectedObject* object, const TypeDescriptor* type, ByteReader& reader,
                       ObjectReadContext& context)
{
    uint32_t count = 0;
    if (!reader.ReadUInt32(count))
        return ReadResult::Truncated;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint64_t key = 0;
        if (!reader.ReadUInt64(key))
            return ReadResult::Truncated;
        const PropertyDescriptor* descriptor = type->FindProperty(key);
        if (descriptor == nullptr)
            return ReadResult::UnknownKey;
        switch (descriptor->Kind())
        {
        case PropertyKind::Scalar: {
            const auto* scalar = static_cast<const ScalarPropertyDescriptor*>(descriptor);
            const ValueType valueType = scalar->GetValueType();
            if (!ValueCodec::IsScalarEncoded(valueType))
                return ReadResult::UnsupportedValueType;
            PropertyValue value(valueType);
            const ReadResult result = ValueCodec::Read(reader, valueType, value.Data());
            if (result != ReadResult::Ok)
                return result;
            scalar->SetLoaded(object, value.Data());
            break;
        }
        case PropertyKind::Object: {
            uint64_t targetId = 0;
            if (!reader.ReadUInt64(targetId))
                return ReadResult::Truncated;
            AddLink(context,
                    new ObjectLinkRecord(object, static_cast<const ObjectPropertyDescriptor*>(descriptor),
                                         context.ownerHandle),
                    targetId);
            break;
        }
        case PropertyKind::Array:
            return ReadResult::WrongSection;
        }
    }
    return ReadResult::Ok;
}

ReadResult ReadArrays(ReflectedObject* object, const TypeDescriptor* type, ByteReader& reader,
                      ObjectReadContext& context)
{
    uint32_t count = 0;
    if (!reader.ReadUInt32(count))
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
        if (!ValueCodec::IsElementEncoded(valueType))
            return ReadResult::UnsupportedValueType;
        // Every element takes at least this many bytes: a count that can't fit
        // in what remains is refused before the array is grown for it.
        if (elementCount > reader.Remaining() / ValueCodec::MinimumSize(valueType))
            return ReadResult::Truncated;
        if (array->Size(object) < elementCount)
            array->Resize(object, elementCount);
        for (uint32_t j = 0; j < elementCount; ++j)
        {
            if (valueType == ValueType::ObjectReference)
            {
                uint64_t targetId = 0;
                if (!reader.ReadUInt64(targetId))
                    return ReadResult::Truncated;
                AddLink(context,
                        new ObjectLinkRecord(object, static_cast<const ObjectArrayPropertyDescriptor*>(array), j,
                                             context.ownerHandle),
                        targetId);
                continue;
            }
            PropertyValue value(valueType);
            const ReadResult result = ValueCodec::Read(reader, valueType, value.Data());
            if (result != ReadResult::Ok)
                return result;
            array->SetAt(object, j, value.Data());
        }
    }
    return ReadResult::Ok;
}
} // namespace

ReadResult ReadSerialisedProperties(ReflectedObject* object, ByteReader& reader, ObjectReadContext& context)
{
    const TypeDescriptor* type = object->GetType();
    const ReadResult result = ReadScalars(object, type, reader, context);
    if (result != ReadResult::Ok)
        return result;
    return ReadArrays(object, type, reader, context);
}
