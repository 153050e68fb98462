#pragma once

#include "Reflection/TypeDescriptor.h"

// Base of every configurable class. Its type is described by a TypeDescriptor;
// the language's own type information is never used.
class ReflectedObject
{
public:
    virtual ~ReflectedObject() = default;
    virtual TypeDescriptor* GetType() const = 0;

    // The root type: the parent of every class without a reflected base.
    static TypeDescriptor* StaticType() { return TypeDescriptor::Root(); }
};

// True when a type is type or derives from it.
inline bool IsTypeOrKindOf(const TypeDescriptor* candidate, const TypeDescriptor* type)
{
    return candidate != nullptr && (candidate == type || candidate->IsKindOf(type));
}

// True when object is of class T: its type equals T's or derives from it.
template <class T> bool IsOfClass(const ReflectedObject* object)
{
    return object != nullptr && IsTypeOrKindOf(object->GetType(), T::StaticType());
}

// object as a T, or null when it is not of class T (the engine's checked cast).
template <class T> T* ReflectedCast(ReflectedObject* object)
{
    return IsOfClass<T>(object) ? static_cast<T*>(object) : nullptr;
}

template <class T> const T* ReflectedCast(const ReflectedObject* object)
{
    return IsOfClass<T>(object) ? static_cast<const T*>(object) : nullptr;
}

// Declares StaticType and GetType inside a reflected class.
#define DRIX_REFLECTED_TYPE(Class)                                                                           \
public:                                                                                                      \
    static TypeDescriptor* StaticType();                                                                     \
    TypeDescriptor* GetType() const override                                                                 \
    {                                                                                                        \
        return Class::StaticType();                                                                          \
    }

// Defines the class's StaticType: its TypeDescriptor is made on the first call
// with the base class's type as parent and lives until exit.
#define DRIX_DEFINE_REFLECTED_TYPE(Class, BaseClass, name)                                                   \
    TypeDescriptor* Class::StaticType()                                                                      \
    {                                                                                                        \
        static TypeDescriptor s_type(BaseClass::StaticType(), name);                                         \
        return &s_type;                                                                                      \
    }
