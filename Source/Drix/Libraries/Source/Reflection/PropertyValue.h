/*
 * Holds one property value of a run-time ValueType in inline storage. DispatchValueType turns that
 * run-time id into a compile-time template argument. The constructor placement-constructs the id's
 * C++ type from ValueTypeTraits in m_storage, and the destructor destroys that type through the
 * same dispatch on the same m_type, so the type chosen at construction decides both. Callers then
 * reach the value untyped through Data() or typed through As<T>().
 */
#pragma once

#include <new>

#include "Reflection/ValueType.h"

// Calls f.template operator()<V>() with the ValueType V that type holds; the
// reserved id calls fallback() instead.
template <class F, class Fallback>
decltype(auto) DispatchValueType(ValueType type, F&& f, Fallback&& fallback)
{
    // Each case instantiates f's call operator for one id, so a visitor must compile for every
    // listed type; a value outside the enumerators also reaches fallback.
    switch (type)
    {
    case ValueType::Bool:
        return f.template operator()<ValueType::Bool>();
    case ValueType::Int8:
        return f.template operator()<ValueType::Int8>();
    case ValueType::UInt8:
        return f.template operator()<ValueType::UInt8>();
    case ValueType::Int16:
        return f.template operator()<ValueType::Int16>();
    case ValueType::UInt16:
        return f.template operator()<ValueType::UInt16>();
    case ValueType::UInt32:
        return f.template operator()<ValueType::UInt32>();
    case ValueType::Int32:
        return f.template operator()<ValueType::Int32>();
    case ValueType::Float:
        return f.template operator()<ValueType::Float>();
    case ValueType::Double:
        return f.template operator()<ValueType::Double>();
    case ValueType::String:
        return f.template operator()<ValueType::String>();
    case ValueType::Vector2:
        return f.template operator()<ValueType::Vector2>();
    case ValueType::Vector3:
        return f.template operator()<ValueType::Vector3>();
    case ValueType::Vector4:
        return f.template operator()<ValueType::Vector4>();
    case ValueType::Quaternion:
        return f.template operator()<ValueType::Quaternion>();
    case ValueType::ColourRgb:
        return f.template operator()<ValueType::ColourRgb>();
    case ValueType::Colour:
        return f.template operator()<ValueType::Colour>();
    case ValueType::ResourceReference:
        return f.template operator()<ValueType::ResourceReference>();
    case ValueType::ObjectReference:
        return f.template operator()<ValueType::ObjectReference>();
    case ValueType::Reserved:
        break;
    }
    return fallback();
}

// Storage for one value of a given ValueType, value-initialised; the untyped
// property operations read from and write into Data().
class PropertyValue
{
public:
    explicit PropertyValue(ValueType type) : m_type(type)
    {
        // For Reserved the empty fallback runs, so nothing is constructed, and the destructor,
        // dispatching on the same m_type, destroys nothing.
        DispatchValueType(
            type, [this]<ValueType V>() { new (m_storage) typename ValueTypeTraits<V>::Type(); }, [] {});
    }

    ~PropertyValue()
    {
        DispatchValueType(
            m_type,
            [this]<ValueType V>()
            {
                using T = typename ValueTypeTraits<V>::Type;
                // An explicit destructor call is needed because the value was made by placement
                // new; for a String this releases what it holds.
                static_cast<T*>(Data())->~T();
            },
            [] {});
    }

    // A memberwise copy would duplicate m_storage byte for byte, bypassing the copy constructor of
    // a non-trivial value such as a String.
    PropertyValue(const PropertyValue&) = delete;
    PropertyValue& operator=(const PropertyValue&) = delete;

    ValueType GetValueType() const { return m_type; }
    void* Data() { return m_storage; }
    const void* Data() const { return m_storage; }

    // The value as its C++ type; T must be the type of the ValueType.
    template <class T> T& As() { return *static_cast<T*>(Data()); }
    template <class T> const T& As() const { return *static_cast<const T*>(Data()); }

private:
    // Every C++ type in ValueTypeTraits must fit in this buffer, because placement new does no
    // size check.
    static constexpr size_t kStorageSize = sizeof(String) > 16 ? sizeof(String) : 16;

    ValueType m_type;
    alignas(8) unsigned char m_storage[kStorageSize];
};
