/*
 * Stores the string tables of one scope in a map from name id to a handle that wraps the table,
 * and deletes held tables when they are replaced and when the scope is destroyed.
 */
#include "Resources/StringTableScope.h"

namespace
{
constexpr uint32_t kInitialTableSlots = 25;
} // namespace

StringTableScope::StringTableScope() : m_tables(kInitialTableSlots) {}

StringTableScope::~StringTableScope()
{
    for (auto entry : m_tables)
        DeleteHeldResource(*entry.value);
    m_tables.Destroy();
}

RefPtr<ResourceHandle> StringTableScope::CreateTable(uint64_t nameId)
{
    return Insert(new StringTable(nameId));
}

RefPtr<ResourceHandle> StringTableScope::Insert(StringTable* table)
{
    // table must not be null, because its id is read next; every call wraps it in a new handle.
    RefPtr<ResourceHandle> handle(new ResourceHandle(table));
    if (RefPtr<ResourceHandle>* existing = m_tables.Find(table->GetId()))
    {
        // The old table is deleted and its handle emptied, so holders of the old handle see it
        // empty while the new handle takes the slot.
        DeleteHeldResource(**existing);
        *existing = handle;
    }
    else
    {
        m_tables.Insert(table->GetId(), handle);
    }
    return handle;
}

RefPtr<ResourceHandle> StringTableScope::Find(uint64_t nameId) const
{
    const RefPtr<ResourceHandle>* handle = m_tables.Find(nameId);
    return handle != nullptr ? *handle : RefPtr<ResourceHandle>();
}
