/*
 * One language's tables are searched in stored order. HasLabel and GetText use the same scan, so
 * GetText returns text exactly when HasLabel is true. Handles whose table is not held are skipped.
 */
#include "game/ui/LanguageTextEntry.h"

#include "Resources/StringTableManager.h"

// Replaces both the id and the table list; nothing from the earlier tables is kept.
void LanguageTextEntry::Set(int32_t languageId, const Tables& tables)
{
    m_languageId = languageId;
    m_tables = tables;
}

bool LanguageTextEntry::HasLabel(StringId label) const
{
    for (const RefPtr<ResourceHandle>& handle : m_tables)
    {
        const StringTable* table = GetHeldTable(handle);
        if (table != nullptr && table->Contains(label.GetValue()))
            return true;
    }
    return false;
}

WString LanguageTextEntry::GetText(StringId label) const
{
    for (const RefPtr<ResourceHandle>& handle : m_tables)
    {
        const StringTable* table = GetHeldTable(handle);
        if (table != nullptr && table->Contains(label.GetValue()))
            return table->Get(label.GetValue());
    }
    return WString();
}
