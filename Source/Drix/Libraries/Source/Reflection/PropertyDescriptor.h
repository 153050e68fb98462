#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Reflection/Iterator.h"
#include "Reflection/ValueType.h"

class ReflectedObject;
class TypeDescriptor;

// What a property holds: one value, an array of values or objects, or a
// reference to one object.
enum class PropertyKind : uint32_t
{
    Scalar = 0,
    Array = 1,
    Object = 2,
};

// One registered key of a reflected class. Descriptors are heap objects owned
// by their type's property list and live until process exit.
class PropertyDescriptor
{
public:
    explicit PropertyDescriptor(uint64_t name) : m_name(name) {}
    virtual ~PropertyDescriptor() = default;

    PropertyDescriptor(const PropertyDescriptor&) = delete;
    PropertyDescriptor& operator=(const PropertyDescriptor&) = delete;

    virtual PropertyKind Kind() const = 0;

    // The StringId of the property's key.
    uint64_t GetName() const { return m_name; }

private:
    uint64_t m_name;
};

// Kind 0. Values pass as pointers to the C++ type of the property's ValueType
// (ValueTypeTraits). When the object is not of the declaring class (nor derived
// from it) Get leaves out untouched and the setters do nothing.
class ScalarPropertyDescriptor : public PropertyDescriptor
{
public:
    using PropertyDescriptor::PropertyDescriptor;

    PropertyKind Kind() const override { return PropertyKind::Scalar; }

    virtual ValueType GetValueType() const = 0;
    // Copies the value read through the getter into *out.
    virtual void Get(const ReflectedObject* object, void* out) const = 0;
    virtual void Set(ReflectedObject* object, const void* value) const = 0;
    // Every reader of serialised data sets scalars through this one.
    virtual void SetLoaded(ReflectedObject* object, const void* value) const = 0;
};

// Kind 1, elements of one value type (ValueType::ObjectReference for arrays of
// objects). Elements pass as pointers to the element's C++ type; for arrays of
// objects that is a ReflectedObject*, and an element whose type is neither the
// element class nor derived from it is stored as null.
class ArrayPropertyDescriptor : public PropertyDescriptor
{
public:
    using PropertyDescriptor::PropertyDescriptor;

    PropertyKind Kind() const override { return PropertyKind::Array; }

    virtual ValueType GetValueType() const = 0;
    virtual size_t Size(const ReflectedObject* object) const = 0;
    // Elements beyond the old size are value-initialised.
    virtual void Resize(ReflectedObject* object, size_t n) const = 0;
    virtual void EraseRange(ReflectedObject* object, size_t index, size_t count) const = 0;
    virtual void GetAt(const ReflectedObject* object, size_t index, void* out) const = 0;
    virtual void SetAt(ReflectedObject* object, size_t index, const void* value) const = 0;
    virtual void PushBack(ReflectedObject* object, const void* value) const = 0;
    virtual void InsertAt(ReflectedObject* object, size_t index, const void* value) const = 0;
};

// Kind 1 with ValueType::ObjectReference: the elements point to objects of one
// reflected class.
class ObjectArrayPropertyDescriptor : public ArrayPropertyDescriptor
{
public:
    using ArrayPropertyDescriptor::ArrayPropertyDescriptor;

    ValueType GetValueType() const override { return ValueType::ObjectReference; }
    virtual const char* ElementTypeName() const = 0;
    // An iterator over a copy of the elements, as ReflectedObject pointers.
    virtual OwnerPtr<Iterator<ReflectedObject*>>
    CreateObjectIterator(const ReflectedObject* object) const = 0;
};

// Kind 2: a reference from one object to another reflected object. In
// serialised data it holds the target's object id.
class ObjectPropertyDescriptor : public PropertyDescriptor
{
public:
    using PropertyDescriptor::PropertyDescriptor;

    PropertyKind Kind() const override { return PropertyKind::Object; }

    virtual ReflectedObject* Get(const ReflectedObject* owner) const = 0;
    // A target whose type is neither the target class nor derived from it is
    // stored as null.
    virtual void Set(ReflectedObject* owner, ReflectedObject* target) const = 0;
    virtual void SetLoaded(ReflectedObject* owner, ReflectedObject* target) const = 0;
    virtual const char* TargetTypeName() const = 0;
};
