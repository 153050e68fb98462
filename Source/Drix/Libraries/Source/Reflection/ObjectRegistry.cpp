/*
 * Stores the object-id mapping in two hash maps, one per direction, held in a function-local
 * static. Register writes both maps. Unregister drops the object's own entry and the id entry only
 * while that entry still names the object. The lookups read one map each, and CreateIterator
 * snapshots the id-to-object map.
 */
#include "Reflection/ObjectRegistry.h"

#include <cstdint>

#include "Core/HashMap.h"
#include "Core/Vector.h"

namespace
{
// Pointers hash by their address's low 32 bits.
struct PointerHash
{
    uint32_t operator()(const ReflectedObject* object) const
    {
        // Only the low 32 bits of the address are kept, so objects whose addresses differ only
        // above bit 31 get the same hash value.
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
    }
};

struct Maps
{
    HashMap<const ReflectedObject*, uint64_t, PointerHash> ids;
    HashMap<uint64_t, ReflectedObject*> objects;
};

Maps& GetMaps()
{
    // Built on the first call to any registry function, so objects registering from static
    // constructors do not depend on initialisation order across files.
    static Maps s_maps;
    return s_maps;
}
} // namespace

void ObjectRegistry::Register(ReflectedObject* object, uint64_t id)
{
    Maps& maps = GetMaps();
    maps.objects.Insert(id, object);
    maps.ids.Insert(object, id);
}

void ObjectRegistry::Unregister(ReflectedObject* object)
{
    Maps& maps = GetMaps();
    const uint64_t* id = maps.ids.Find(object);
    if (id == nullptr)
        return;
    // Copied out before Remove, since the found pointer refers into the map's storage.
    const uint64_t registeredId = *id;
    maps.ids.Remove(object);
    ReflectedObject** current = maps.objects.Find(registeredId);
    if (current != nullptr && *current == object)
        maps.objects.Remove(registeredId);
}

ReflectedObject* ObjectRegistry::FindObject(uint64_t id)
{
    ReflectedObject** object = GetMaps().objects.Find(id);
    return object != nullptr ? *object : nullptr;
}

uint64_t ObjectRegistry::FindId(const ReflectedObject* object)
{
    const uint64_t* id = GetMaps().ids.Find(object);
    // Zero doubles as the not-found result, so a registered id of 0 reads the same as no
    // registration.
    return id != nullptr ? *id : 0;
}

OwnerPtr<Iterator<ObjectRegistryEntry>> ObjectRegistry::CreateIterator()
{
    Vector<ObjectRegistryEntry> entries;
    // Entries are copied, so the iterator keeps its own list while objects register or unregister
    // during the walk.
    for (auto entry : GetMaps().objects)
        entries.PushBack(ObjectRegistryEntry{entry.key, entry.value});
    return OwnerPtr<Iterator<ObjectRegistryEntry>>(new VectorCopyIterator<ObjectRegistryEntry>(entries));
}
