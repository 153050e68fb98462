/*
 * Keeps one scope's serialisable objects in a hash map from name id to a shared ResourceHandle
 * that wraps an ObjectHandle, which holds the object. CreateObject builds an object through the
 * ClassRegistry creator for its type id and stores it through Insert. Insert, Remove and the
 * destructor call DeleteHeldResource on every entry they drop. OnLoadComplete records the group
 * and then calls each object's OnLoaded. FindHandleOf and FindNameOf walk every entry to map an
 * object back to its entry.
 */
#include "Resources/SerialisableScope.h"

#include "Reflection/ClassRegistry.h"
#include "Resources/ObjectHandle.h"

namespace
{
// The starting slot count of the object map.
constexpr uint32_t kInitialObjectSlots = 25;
}

SerialisableObject* GetHeldObject(const ResourceHandle* handle)
{
    // Both an empty handle and one whose resource has already been deleted give null, so walks
    // over the map need no separate check.
    if (handle == nullptr || !handle->IsValid())
        return nullptr;
    // This assumes the handle holds an ObjectHandle, which holds for every handle that
    // CreateObject makes.
    return static_cast<ObjectHandle*>(handle->Get())->GetObject();
}

SerialisableScope::SerialisableScope() : m_objects(kInitialObjectSlots) {}

SerialisableScope::~SerialisableScope()
{
    for (auto entry : m_objects)
        DeleteHeldResource(*entry.value);
    m_objects.Destroy();
}

RefPtr<ResourceHandle> SerialisableScope::CreateObject(uint64_t typeId, uint64_t nameId)
{
    const ClassRegistry* registry = ClassRegistry::Get();
    // With no registry, or no creator registered for typeId, an empty handle is returned and
    // nothing is inserted.
    const ObjectCreator* creator = registry != nullptr ? registry->Find(typeId) : nullptr;
    if (creator == nullptr)
        return RefPtr<ResourceHandle>();
    // nameId goes both to the ObjectHandle, whose id Insert uses as the map key, and to the
    // creator as the new object's id.
    RefPtr<ResourceHandle> handle(new ResourceHandle(new ObjectHandle(nameId, creator->Create(nameId))));
    Insert(handle);
    return handle;
}

void SerialisableScope::Insert(const RefPtr<ResourceHandle>& handle)
{
    if (!handle || !handle->IsValid())
        return;
    // The key is the id of the resource inside the handle, not a separate argument, so an entry
    // cannot be filed under a name id different from its own.
    const uint64_t nameId = handle->Get()->GetId();
    if (RefPtr<ResourceHandle>* existing = m_objects.Find(nameId))
    {
        // Inserting the same handle again only reassigns it; the held object is deleted only when
        // a different handle takes the slot.
        if (existing->Get() != handle.Get())
            DeleteHeldResource(**existing);
        *existing = handle;
        return;
    }
    m_objects.Insert(nameId, handle);
}

RefPtr<ResourceHandle> SerialisableScope::Find(uint64_t nameId) const
{
    const RefPtr<ResourceHandle>* handle = m_objects.Find(nameId);
    return handle != nullptr ? *handle : RefPtr<ResourceHandle>();
}

void SerialisableScope::Remove(uint64_t nameId)
{
    // FindSlot returns SlotCount() for a missing key, so removing an unknown name id does nothing.
    const uint32_t slot = m_objects.FindSlot(nameId);
    if (slot == m_objects.SlotCount())
        return;
    // The held resource is deleted while the slot still exists, because Erase drops the value that
    // ValueAt reads.
    DeleteHeldResource(*m_objects.ValueAt(slot));
    m_objects.Erase(slot);
}

void SerialisableScope::OnLoadComplete(ResourceGroup* group)
{
    // The group is stored before the callbacks run, so each OnLoaded can already read it through
    // GetGroup.
    m_group = group;
    // OnLoaded may look up siblings but must not add or remove objects of
    // this scope while the walk runs.
    for (auto entry : m_objects)
        if (SerialisableObject* object = GetHeldObject(entry.value.Get()))
            object->OnLoaded(this);
}

RefPtr<ResourceHandle> SerialisableScope::FindHandleOf(const SerialisableObject* object) const
{
    // For a null object the walk still visits every entry and then returns an empty handle.
    for (auto entry : m_objects)
        if (object != nullptr && GetHeldObject(entry.value.Get()) == object)
            return entry.value;
    return RefPtr<ResourceHandle>();
}

uint64_t SerialisableScope::FindNameOf(const SerialisableObject* object) const
{
    for (auto entry : m_objects)
        if (object != nullptr && GetHeldObject(entry.value.Get()) == object)
            return entry.key;
    // Returning 0 means the object was not found, so an object held under name id 0 cannot be told
    // apart from a missing one.
    return 0;
}
