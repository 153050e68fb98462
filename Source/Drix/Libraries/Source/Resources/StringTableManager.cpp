/*
 * Holds the process-wide string-table manager and loads string-table entries into scopes that
 * already exist.
 */
#include "Resources/StringTableManager.h"

#include "Core/OwnerPtr.h"
#include "Resources/ResourceGroup.h"

namespace
{
StringTableManager* s_manager = nullptr;
}

void StringTableManager::Create()
{
    // Calling Create a second time keeps the first manager.
    if (s_manager == nullptr)
        s_manager = new StringTableManager();
}

void StringTableManager::Destroy()
{
    // Destroy also works when no manager exists, because deleting null does nothing.
    delete s_manager;
    s_manager = nullptr;
}

StringTableManager* StringTableManager::Get()
{
    return s_manager;
}

ReadResult StringTableManager::ReadEntry(const ResourceGroup* group, uint64_t scopeId, uint64_t nameId,
                                         ByteReader& reader)
{
    // group must not be null; the scope must already have been made with CreateTableScope, since
    // ReadEntry does not create one.
    StringTableScope* scope = FindTableScope(group->GetId(), scopeId);
    if (scope == nullptr)
        return ReadResult::MissingScope;
    // If the read fails, the OwnerPtr deletes the table; Detach hands it to the scope only after
    // an Ok result.
    OwnerPtr<StringTable> table(new StringTable(nameId));
    const ReadResult result = table->Read(reader);
    if (result == ReadResult::Ok)
        scope->Insert(table.Detach());
    return result;
}
