/*
 * Keeps one heap-allocated registry behind a file-static pointer, which owns the ObjectCreator of
 * each type id in a hash map hidden in a private struct. Create builds it, Get hands it out and
 * Destroy frees it with every creator it holds, so calls through Get, such as
 * RegisterClassCreator, need Create to have run first.
 */
#include "Reflection/ClassRegistry.h"

#include "Core/HashMap.h"
#include "Core/Vector.h"

namespace
{
ClassRegistry* s_registry = nullptr;
}

struct ClassRegistry::Creators
{
    HashMap<uint64_t, ObjectCreator*> map;
};

void ClassRegistry::Create()
{
    // A second Create keeps the existing registry and its creators.
    if (s_registry == nullptr)
        s_registry = new ClassRegistry();
}

void ClassRegistry::Destroy()
{
    delete s_registry;
    // Cleared so that Get reports null afterwards and a later Create builds a fresh registry.
    s_registry = nullptr;
}

ClassRegistry* ClassRegistry::Get()
{
    return s_registry;
}

ClassRegistry::ClassRegistry() : m_creators(new Creators()) {}

ClassRegistry::~ClassRegistry()
{
    // The map holds raw owning pointers, so each creator is deleted here by hand.
    for (auto entry : m_creators->map)
        delete entry.value;
}

void ClassRegistry::RegisterClass(OwnerPtr<ObjectCreator> creator)
{
    const uint64_t typeId = creator->GetTypeId();
    // One entry per id: the old creator is freed before the slot takes the new one.
    if (ObjectCreator** existing = m_creators->map.Find(typeId))
    {
        delete *existing;
        *existing = creator.Detach();
        return;
    }
    m_creators->map.Insert(typeId, creator.Detach());
}

bool ClassRegistry::Contains(uint64_t typeId) const
{
    return m_creators->map.Contains(typeId);
}

const ObjectCreator* ClassRegistry::Find(uint64_t typeId) const
{
    ObjectCreator* const* creator = m_creators->map.Find(typeId);
    return creator != nullptr ? *creator : nullptr;
}

OwnerPtr<Iterator<const ObjectCreator*>> ClassRegistry::CreateIterator() const
{
    Vector<const ObjectCreator*> creators;
    for (auto entry : m_creators->map)
        creators.PushBack(entry.value);
    // The iterator walks a copy of the pointer list; the creators themselves stay owned by the
    // registry.
    return OwnerPtr<Iterator<const ObjectCreator*>>(new VectorCopyIterator<const ObjectCreator*>(creators));
}
