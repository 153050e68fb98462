/*
 * Owns the single serialisable manager and reads content entries. An entry is a run of records,
 * each holding a type id, a name id and its properties. Objects are created aside and enter the
 * scope only after the whole entry has been read. Their object links go into the caller's
 * ObjectLinkList; on any failure those links are cut back and the staged objects deleted.
 * FindLocationOf and FindScopeOf scan every group and scope for an object.
 */
#include "Resources/SerialisableManager.h"

#include "Core/Vector.h"
#include "Reflection/ClassRegistry.h"
#include "Resources/ObjectHandle.h"
#include "Resources/ObjectLinkList.h"
#include "Resources/ResourceGroup.h"
#include "Resources/SerialisedPropertyReader.h"

namespace
{
SerialisableManager* s_manager = nullptr;

// Deletes the objects of a failed entry and empties their handles.
void Discard(Vector<RefPtr<ResourceHandle>>& staged)
{
    for (RefPtr<ResourceHandle>& handle : staged)
        DeleteHeldResource(*handle);
    staged.Clear();
}
} // namespace

void SerialisableManager::Create()
{
    // An existing manager is kept, but the class registry is created on every call.
    if (s_manager == nullptr)
        s_manager = new SerialisableManager();
    ClassRegistry::Create();
}

void SerialisableManager::Destroy()
{
    delete s_manager;
    s_manager = nullptr;
    ClassRegistry::Destroy();
}

SerialisableManager* SerialisableManager::Get()
{
    return s_manager;
}

ReadResult SerialisableManager::ReadEntry(const ResourceGroup* group, uint64_t scopeId, ByteReader& reader,
                                          ObjectLinkList& links)
{
    SerialisableScope* scope = FindSerialisableScope(group->GetId(), scopeId);
    const ClassRegistry* registry = ClassRegistry::Get();
    // A missing scope is reported before a missing registry.
    if (scope == nullptr)
        return ReadResult::MissingScope;
    if (registry == nullptr)
        return ReadResult::UnknownType;

    // The objects are read aside and enter the scope only when the whole
    // entry has been read.
    const size_t firstLink = links.Size();
    Vector<RefPtr<ResourceHandle>> staged;
    while (!reader.IsAtEnd())
    {
        uint64_t typeId = 0;
        uint64_t nameId = 0;
        ReadResult result = ReadResult::Ok;
        // A record whose two ids cannot both be read ends the entry as Truncated.
        if (!reader.ReadUInt64(typeId) || !reader.ReadUInt64(nameId))
            result = ReadResult::Truncated;
        const ObjectCreator* creator = result == ReadResult::Ok ? registry->Find(typeId) : nullptr;
        if (result == ReadResult::Ok && creator == nullptr)
            result = ReadResult::UnknownType;
        if (result == ReadResult::Ok)
        {
            // The handle is staged before its properties are read, so a failure partway through
            // discards this object too.
            RefPtr<ResourceHandle> handle(
                new ResourceHandle(new ObjectHandle(nameId, creator->Create(nameId))));
            staged.PushBack(handle);
            // Passing the handle as owner lets each link's Complete skip an owner that Discard has
            // since emptied.
            ObjectReadContext context{scopeId, &links, handle};
            result = ReadSerialisedProperties(GetHeldObject(handle.Get()), reader, context);
        }
        if (result != ReadResult::Ok)
        {
            // Records are dropped before the objects are deleted, so none of them is left pointing
            // at a deleted owner.
            links.Truncate(firstLink);
            Discard(staged);
            return result;
        }
    }
    // Insertion happens only after every record read successfully.
    for (const RefPtr<ResourceHandle>& handle : staged)
        scope->Insert(handle);
    return ReadResult::Ok;
}

SerialisableLocation SerialisableManager::FindLocationOf(const SerialisableObject* object) const
{
    for (auto group : GetGroups())
        for (auto scope : *group.value)
        {
            const uint64_t nameId = static_cast<const SerialisableScope*>(scope.value)->FindNameOf(object);
            // A name id of 0 alone is not a match, so FindHandleOf confirms that the object is
            // held there; the result gives the scope id but not the group.
            if (nameId != 0 || static_cast<const SerialisableScope*>(scope.value)->FindHandleOf(object))
                return SerialisableLocation{nameId, scope.key};
        }
    return SerialisableLocation{};
}

SerialisableScope* SerialisableManager::FindScopeOf(const SerialisableObject* object) const
{
    for (auto group : GetGroups())
        for (auto scope : *group.value)
            if (static_cast<SerialisableScope*>(scope.value)->FindHandleOf(object))
                return static_cast<SerialisableScope*>(scope.value);
    return nullptr;
}
