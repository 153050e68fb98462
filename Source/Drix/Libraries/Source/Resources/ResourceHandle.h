#pragma once

#include <cstdint>

#include "Core/Signal.h"
#include "Resources/Resource.h"

// Listener of a handle's changed signal.
class ResourceChangedListener
{
public:
    virtual ~ResourceChangedListener() = default;
    virtual void OnResourceChanged() = 0;
};

// The counted handle in which a manager keeps a resource and through which it
// hands it out (held by RefPtr). The handle never deletes its resource: the
// scope that owns the resource deletes it and empties the handle, so handles
// held elsewhere survive their resource and answer IsValid with false.
class ResourceHandle
{
public:
    ResourceHandle() = default;
    explicit ResourceHandle(Resource* resource) : m_resource(resource) {}
    virtual ~ResourceHandle() = default;

    ResourceHandle(const ResourceHandle&) = delete;
    ResourceHandle& operator=(const ResourceHandle&) = delete;

    Signal<ResourceChangedListener>& GetChangedSignal() { return m_changed; }

    void AddRef() { ++m_refCount; }
    // At 0 the handle deletes itself (not the resource).
    void Release()
    {
        if (--m_refCount == 0)
            delete this;
    }
    int32_t RefCount() const { return m_refCount; }

    bool IsValid() const { return m_resource != nullptr; }
    Resource* Get() const { return m_resource; }
    void Clear() { m_resource = nullptr; }
    void SetResource(Resource* resource) { m_resource = resource; }

    // Tells the listeners that the resource changed.
    void NotifyChanged();

private:
    Signal<ResourceChangedListener> m_changed;
    int32_t m_refCount = 0;
    Resource* m_resource = nullptr;
};
