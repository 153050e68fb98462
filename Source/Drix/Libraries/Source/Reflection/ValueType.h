#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/StringId.h"
#include "Math/Colour.h"
#include "Math/ColourRgb.h"
#include "Math/Quaternion.h"
#include "Math/Vector2.h"
#include "Math/Vector3.h"
#include "Math/Vector4.h"

class ReflectedObject;

// The type of a scalar property or of the elements of an array property. The
// ids are stored in no file, but the value encodings of the serialised records
// and archives are chosen by them.
enum class ValueType : uint32_t
{
    Bool = 0,
    Int8 = 1,
    UInt8 = 2,
    Int16 = 3,
    UInt16 = 4,
    UInt32 = 5,
    Int32 = 6,
    Float = 7,
    Double = 8,
    String = 9,
    Reserved = 10, // no property uses it; no reader or writer carries it
    Vector2 = 11,
    Vector3 = 12,
    Vector4 = 13,
    Quaternion = 14,
    ColourRgb = 15,
    Colour = 16,
    ResourceReference = 17, // the StringId of a resource's name
    ObjectReference = 18,   // a pointer to another reflected object
};

constexpr uint32_t kValueTypeCount = 19;

// The C++ type that holds a value of each ValueType. Untyped property
// operations pass values as pointers to these types.
template <ValueType> struct ValueTypeTraits;
template <> struct ValueTypeTraits<ValueType::Bool>
{
    using Type = bool;
};
template <> struct ValueTypeTraits<ValueType::Int8>
{
    using Type = int8_t;
};
template <> struct ValueTypeTraits<ValueType::UInt8>
{
    using Type = uint8_t;
};
template <> struct ValueTypeTraits<ValueType::Int16>
{
    using Type = int16_t;
};
template <> struct ValueTypeTraits<ValueType::UInt16>
{
    using Type = uint16_t;
};
template <> struct ValueTypeTraits<ValueType::UInt32>
{
    using Type = uint32_t;
};
template <> struct ValueTypeTraits<ValueType::Int32>
{
    using Type = int32_t;
};
template <> struct ValueTypeTraits<ValueType::Float>
{
    using Type = float;
};
template <> struct ValueTypeTraits<ValueType::Double>
{
    using Type = double;
};
template <> struct ValueTypeTraits<ValueType::String>
{
    using Type = ::String;
};
template <> struct ValueTypeTraits<ValueType::Vector2>
{
    using Type = ::Vector2;
};
template <> struct ValueTypeTraits<ValueType::Vector3>
{
    using Type = ::Vector3;
};
template <> struct ValueTypeTraits<ValueType::Vector4>
{
    using Type = ::Vector4;
};
template <> struct ValueTypeTraits<ValueType::Quaternion>
{
    using Type = ::Quaternion;
};
template <> struct ValueTypeTraits<ValueType::ColourRgb>
{
    using Type = ::ColourRgb;
};
template <> struct ValueTypeTraits<ValueType::Colour>
{
    using Type = ::Colour;
};
template <> struct ValueTypeTraits<ValueType::ResourceReference>
{
    using Type = StringId;
};
template <> struct ValueTypeTraits<ValueType::ObjectReference>
{
    using Type = ReflectedObject*;
};

// ValueTypeOf<T>(): the id of a C++ type, for type-filtered walks over
// properties. Only the types above have an id.
template <class T> struct ValueTypeOfImpl;
template <> struct ValueTypeOfImpl<bool>
{
    static constexpr ValueType kValue = ValueType::Bool;
};
template <> struct ValueTypeOfImpl<int8_t>
{
    static constexpr ValueType kValue = ValueType::Int8;
};
template <> struct ValueTypeOfImpl<uint8_t>
{
    static constexpr ValueType kValue = ValueType::UInt8;
};
template <> struct ValueTypeOfImpl<int16_t>
{
    static constexpr ValueType kValue = ValueType::Int16;
};
template <> struct ValueTypeOfImpl<uint16_t>
{
    static constexpr ValueType kValue = ValueType::UInt16;
};
template <> struct ValueTypeOfImpl<uint32_t>
{
    static constexpr ValueType kValue = ValueType::UInt32;
};
template <> struct ValueTypeOfImpl<int32_t>
{
    static constexpr ValueType kValue = ValueType::Int32;
};
template <> struct ValueTypeOfImpl<float>
{
    static constexpr ValueType kValue = ValueType::Float;
};
template <> struct ValueTypeOfImpl<double>
{
    static constexpr ValueType kValue = ValueType::Double;
};
template <> struct ValueTypeOfImpl<String>
{
    static constexpr ValueType kValue = ValueType::String;
};
template <> struct ValueTypeOfImpl<Vector2>
{
    static constexpr ValueType kValue = ValueType::Vector2;
};
template <> struct ValueTypeOfImpl<Vector3>
{
    static constexpr ValueType kValue = ValueType::Vector3;
};
template <> struct ValueTypeOfImpl<Vector4>
{
    static constexpr ValueType kValue = ValueType::Vector4;
};
template <> struct ValueTypeOfImpl<Quaternion>
{
    static constexpr ValueType kValue = ValueType::Quaternion;
};
template <> struct ValueTypeOfImpl<ColourRgb>
{
    static constexpr ValueType kValue = ValueType::ColourRgb;
};
template <> struct ValueTypeOfImpl<Colour>
{
    static constexpr ValueType kValue = ValueType::Colour;
};
template <> struct ValueTypeOfImpl<StringId>
{
    static constexpr ValueType kValue = ValueType::ResourceReference;
};
// Pointers to reflected objects (elements of arrays of objects, targets of
// object references).
template <class T> struct ValueTypeOfImpl<T*>
{
    static constexpr ValueType kValue = ValueType::ObjectReference;
};

template <class T> constexpr ValueType ValueTypeOf()
{
    return ValueTypeOfImpl<T>::kValue;
}
