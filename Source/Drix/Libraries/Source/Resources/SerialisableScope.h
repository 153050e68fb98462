#pragma once

#include <cstdint>

#include "Core/HashMap.h"
#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceScope.h"

class ResourceGroup;
class SerialisableObject;

// The objects of one scope of one group, by name id. The scope owns its
// objects: removing, replacing or destroying an entry deletes the object and
// empties its handle, so handles held elsewhere survive as empty handles.
class SerialisableScope final : public ResourceScope
{
public:
    SerialisableScope();
    ~SerialisableScope() override;

    // A new object of the registered class typeId, constructed with nameId as
    // its object id and inserted under nameId; an empty handle when no class is
    // registered under typeId.
    RefPtr<ResourceHandle> CreateObject(uint64_t typeId, uint64_t nameId);

    // Inserts a handle holding an ObjectHandle under the handle's name id; an
    // entry of the same name id is deleted and replaced. An empty handle is
    // ignored.
    void Insert(const RefPtr<ResourceHandle>& handle);

    RefPtr<ResourceHandle> Find(uint64_t nameId) const override;

    // Deletes the object of nameId (when present), empties its handle and
    // removes the entry.
    void Remove(uint64_t nameId);

    // Stores the group, then calls every object's OnLoaded in the map's slot
    // order.
    void OnLoadComplete(ResourceGroup* group);
    // The group stored by OnLoadComplete; null before.
    ResourceGroup* GetGroup() const { return m_group; }

    // The handle holding object in this scope, or empty; and the object's name
    // id, or 0 (linear walks).
    RefPtr<ResourceHandle> FindHandleOf(const SerialisableObject* object) const;
    uint64_t FindNameOf(const SerialisableObject* object) const;

    uint32_t Count() const { return m_objects.Count(); }

private:
    mutable HashMap<uint64_t, RefPtr<ResourceHandle>> m_objects;
    ResourceGroup* m_group = nullptr;
};

// The object held by a handle of the serialisable manager, or null.
SerialisableObject* GetHeldObject(const ResourceHandle* handle);
