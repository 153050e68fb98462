#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Reflection/Iterator.h"
#include "Reflection/ObjectCreator.h"

// The process-wide map from a class's type id to its ObjectCreator. Created
// and destroyed with the SerialisableManager.
class ClassRegistry
{
public:
    static void Create();
    static void Destroy();
    // The registry; null outside Create .. Destroy.
    static ClassRegistry* Get();

    ~ClassRegistry();

    // Takes ownership; a second creator for the same type id replaces the first.
    void RegisterClass(OwnerPtr<ObjectCreator> creator);
    bool Contains(uint64_t typeId) const;
    // The creator of a type id, or null when none is registered.
    const ObjectCreator* Find(uint64_t typeId) const;
    OwnerPtr<Iterator<const ObjectCreator*>> CreateIterator() const;

private:
    ClassRegistry();

    struct Creators;
    OwnerPtr<Creators> m_creators;
};

// Registers T's creator with the registry.
template <class T> void RegisterClassCreator()
{
    ClassRegistry::Get()->RegisterClass(OwnerPtr<ObjectCreator>(new ClassCreator<T>()));
}
