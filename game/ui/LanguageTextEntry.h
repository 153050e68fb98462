#pragma once

#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "Resources/ResourceHandle.h"

#include <cstdint>

// The string tables of one language, in search order.
class LanguageTextEntry
{
public:
    using Tables = Vector<RefPtr<ResourceHandle>>;

    int32_t GetLanguageId() const { return m_languageId; }
    const Tables& GetTables() const { return m_tables; }
    void Set(int32_t languageId, const Tables& tables);

    // True when a table of the entry holds the label. A handle whose table is
    // missing or was unloaded is skipped.
    bool HasLabel(StringId label) const;
    // The text of the first table in order that holds the label; empty when
    // none does.
    WString GetText(StringId label) const;

private:
    int32_t m_languageId = 0;
    Tables m_tables;
};
