#pragma once
// Typed reference to an engine resource handle: textures, geometries and
// render targets are handed out through handles whose held object is not
// owned; the table, group or pool that made the object destroys it and
// empties the handle, and references that remain then hold nothing.

#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"

#include <utility>

template <typename T> class ResourceRef
{
public:
    ResourceRef() = default;
    explicit ResourceRef(RefPtr<ResourceHandle> handle) : m_handle(std::move(handle)) {}

    // A new handle holding object.
    static ResourceRef Make(T* object)
    {
        return ResourceRef(RefPtr<ResourceHandle>(new ResourceHandle(object)));
    }

    // The held object, or null when there is no handle or it was emptied.
    T* Get() const { return m_handle && m_handle->Get() ? static_cast<T*>(m_handle->Get()) : nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    ResourceHandle* GetObject() const { return m_handle.Get(); }
    const RefPtr<ResourceHandle>& GetHandle() const { return m_handle; }
    void Reset() { m_handle = RefPtr<ResourceHandle>(); }

private:
    RefPtr<ResourceHandle> m_handle;
};
