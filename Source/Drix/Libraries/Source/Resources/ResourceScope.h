#pragma once

#include <cstdint>

#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"

// Base of every manager's scope class: the resources of one scope of one group,
// by name id.
class ResourceScope
{
public:
    ResourceScope() = default;
    virtual ~ResourceScope() = default;

    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

    // The handle of a name, empty when the scope has no such name.
    virtual RefPtr<ResourceHandle> Find(uint64_t nameId) const = 0;
};

// Deletes the resource a handle holds and empties the handle; scopes own their
// resources and call this when they remove, replace or drop one.
inline void DeleteHeldResource(ResourceHandle& handle)
{
    Resource* resource = handle.Get();
    handle.Clear();
    delete resource;
}
