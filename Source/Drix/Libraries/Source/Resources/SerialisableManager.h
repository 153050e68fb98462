#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/RefPtr.h"
#include "Reflection/ReadResult.h"
#include "Resources/ResourceManager.h"
#include "Resources/SerialisableScope.h"

class ObjectLinkList;
class ResourceGroup;

// Where an object is held: its name id and scope id, (0, 0) when nowhere.
struct SerialisableLocation
{
    uint64_t nameId = 0;
    uint64_t scopeId = 0;
};

// The resource manager of the objects created from serialised records: group
// id -> scope id -> SerialisableScope. A process-wide singleton that the
// application creates at start-up together with the ClassRegistry.
class SerialisableManager final : public ResourceManager
{
public:
    // Creates the manager, then the empty ClassRegistry.
    static void Create();
    // Destroys the manager (and every object it still holds), then the
    // ClassRegistry with its creators.
    static void Destroy();
    // The manager; null outside Create .. Destroy.
    static SerialisableManager* Get();

    // The scope, or null.
    SerialisableScope* FindSerialisableScope(uint64_t groupId, uint64_t scopeId) const
    {
        return static_cast<SerialisableScope*>(FindScope(groupId, scopeId));
    }
    SerialisableScope* CreateSerialisableScope(uint64_t groupId, uint64_t scopeId)
    {
        return static_cast<SerialisableScope*>(CreateScope(groupId, scopeId));
    }

    // The handle of an object: the named scope of the group, then scope 0,
    // then the parent groups; empty when nothing is found. The caller tests
    // the object's type.
    RefPtr<ResourceHandle> GetObject(const ResourceGroup* group, uint64_t nameId, uint64_t scopeId) const
    {
        return Find(group, nameId, scopeId);
    }

    // Reads one serialisable entry (objects back to back until the data ends)
    // into the scope scopeId of group, which must exist. Object references
    // become links in links. The entry is read as a whole: on any failure no
    // object of it enters the scope, its links are taken back, and the result
    // says what was wrong; the reader's position is then unspecified.
    ReadResult ReadEntry(const ResourceGroup* group, uint64_t scopeId, ByteReader& reader,
                         ObjectLinkList& links);

    // Reverse lookups over all groups and scopes (linear walks).
    SerialisableLocation FindLocationOf(const SerialisableObject* object) const;
    SerialisableScope* FindScopeOf(const SerialisableObject* object) const;

private:
    SerialisableManager() = default;
    ResourceScope* NewScope() override { return new SerialisableScope(); }
};
