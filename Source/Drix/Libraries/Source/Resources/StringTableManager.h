#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/RefPtr.h"
#include "Reflection/ReadResult.h"
#include "Resources/ResourceManager.h"
#include "Resources/StringTableScope.h"

class ResourceGroup;

// The resource manager of the string tables: group id -> scope id ->
// StringTableScope. A process-wide singleton.
class StringTableManager final : public ResourceManager
{
public:
    static void Create();
    static void Destroy();
    // The manager; null outside Create .. Destroy.
    static StringTableManager* Get();

    StringTableScope* FindTableScope(uint64_t groupId, uint64_t scopeId) const
    {
        return static_cast<StringTableScope*>(FindScope(groupId, scopeId));
    }
    StringTableScope* CreateTableScope(uint64_t groupId, uint64_t scopeId)
    {
        return static_cast<StringTableScope*>(CreateScope(groupId, scopeId));
    }

    // The handle of a table: the named scope of the group, then scope 0, then
    // the parent groups; empty when none is found.
    RefPtr<ResourceHandle> FindHandle(const ResourceGroup* group, uint64_t nameId, uint64_t scopeId) const
    {
        return ResourceManager::Find(group, nameId, scopeId);
    }
    // The same search with the table's name id as its scope id.
    RefPtr<ResourceHandle> FindTable(const ResourceGroup* group, uint64_t nameId) const
    {
        return FindHandle(group, nameId, nameId);
    }

    // Reads one string-table entry into a new table nameId of the scope
    // scopeId of group (which must exist). The table enters the scope only when
    // its bytes read cleanly.
    ReadResult ReadEntry(const ResourceGroup* group, uint64_t scopeId, uint64_t nameId, ByteReader& reader);

private:
    StringTableManager() = default;
    ResourceScope* NewScope() override { return new StringTableScope(); }
};

// The table a handle of the string-table manager holds, or null.
inline const StringTable* GetHeldTable(const RefPtr<ResourceHandle>& handle)
{
    return handle && handle->IsValid() ? static_cast<const StringTable*>(handle->Get()) : nullptr;
}
