/*
 * Resource wrapper that owns one serialisable object and reports the name id it was created under.
 */
#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Reflection/SerialisableObject.h"
#include "Resources/Resource.h"

// The resource that owns one object created from a serialised record.
class ObjectHandle final : public Resource
{
public:
    // Takes ownership of the object by moving the owner pointer in.
    ObjectHandle(uint64_t nameId, OwnerPtr<SerialisableObject> object)
        : m_nameId(nameId), m_object(static_cast<OwnerPtr<SerialisableObject>&&>(object))
    {
    }

    uint64_t GetId() const override { return m_nameId; }
    SerialisableObject* GetObject() const { return m_object.Get(); }

private:
    uint64_t m_nameId;
    OwnerPtr<SerialisableObject> m_object;
};
