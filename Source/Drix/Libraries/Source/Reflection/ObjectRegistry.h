#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Reflection/Iterator.h"

class ReflectedObject;

// One entry of the object registry.
struct ObjectRegistryEntry
{
    uint64_t id = 0;
    ReflectedObject* object = nullptr;
};

// The process-wide two-way map between objects and their 64-bit object ids.
// Objects created from serialised records register with their name id in
// their constructor and unregister in their destructor.
class ObjectRegistry
{
public:
    static void Register(ReflectedObject* object, uint64_t id);
    // Nothing when the object is not registered. The id -> object entry is only
    // dropped while it still names this object (another object may have been
    // registered under the same id since).
    static void Unregister(ReflectedObject* object);
    static ReflectedObject* FindObject(uint64_t id);
    // 0 when the object is not registered.
    static uint64_t FindId(const ReflectedObject* object);
    static OwnerPtr<Iterator<ObjectRegistryEntry>> CreateIterator();
};
