#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Reflection/SerialisableObject.h"

// Makes empty objects of one serialisable class; registered with the
// ClassRegistry under the StringId of the class's type name.
class ObjectCreator
{
public:
    explicit ObjectCreator(uint64_t typeId) : m_typeId(typeId) {}
    virtual ~ObjectCreator() = default;

    // A new object of the class constructed with id (which registers it).
    virtual OwnerPtr<SerialisableObject> Create(uint64_t id) const = 0;
    uint64_t GetTypeId() const { return m_typeId; }

private:
    uint64_t m_typeId;
};

// The creator of class T, constructed as T(id); its type id is the StringId of
// T's type name.
template <class T> class ClassCreator final : public ObjectCreator
{
public:
    ClassCreator() : ObjectCreator(TypeNameId(T::StaticType())) {}

    OwnerPtr<SerialisableObject> Create(uint64_t id) const override
    {
        return OwnerPtr<SerialisableObject>(new T(id));
    }
};
