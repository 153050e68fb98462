#pragma once

#include <cstdint>

#include "Core/HashMap.h"
#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceScope.h"
#include "Resources/StringTable.h"

// The string tables of one scope of one group, by name id. The scope owns its
// tables: replacing or destroying an entry deletes the table and empties its
// handle.
class StringTableScope final : public ResourceScope
{
public:
    StringTableScope();
    ~StringTableScope() override;

    // A new empty table inserted under nameId (replacing a table of that id).
    RefPtr<ResourceHandle> CreateTable(uint64_t nameId);
    // Inserts a table under its id (replacing a table of that id); the scope
    // owns it from then on.
    RefPtr<ResourceHandle> Insert(StringTable* table);

    RefPtr<ResourceHandle> Find(uint64_t nameId) const override;

    uint32_t Count() const { return m_tables.Count(); }

private:
    mutable HashMap<uint64_t, RefPtr<ResourceHandle>> m_tables;
};
