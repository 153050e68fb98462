#pragma once

#include "Core/Vector.h"
#include "game/ui/LanguageTextEntry.h"

#include <cstdint>

class ResourceGroup;

// Language ids: 0 none (no tables), 1 English, 2 French, 3 German, 4 Spanish.
constexpr int32_t kLanguageNone = 0;
constexpr int32_t kLanguageCount = 5;
// Lookup languages beyond the ids: the player's current language, and the
// label itself instead of a text.
constexpr int32_t kLanguageCurrent = 7;
constexpr int32_t kLanguageShowLabel = 8;

// Gives the player's current language id (1 to 4), read again on every call.
using CurrentLanguageFunction = int (*)();

// The string tables of every language, indexed by language id 0 to 4; read
// only once built.
class LanguageTextTables
{
public:
    struct Language
    {
        int32_t id;
        LanguageTextEntry::Tables tables;
    };

    // Five empty entries, then each language in list order (ids outside 0 to
    // 4 are left out; a later one of the same id replaces an earlier one).
    // currentLanguage may be null: the current language is then English.
    LanguageTextTables(const Vector<Language>& languages, CurrentLanguageFunction currentLanguage);

    // The entry of a language id; null outside 0 to 4.
    const LanguageTextEntry* FindEntry(int32_t languageId) const;
    int32_t GetCurrentLanguage() const;

private:
    LanguageTextEntry m_entries[kLanguageCount];
    CurrentLanguageFunction m_currentLanguage;
};

// The UI texts' tables of languages 1 to 4 from the group's string tables
// (three per language, Text1 to Text3). A table the content lacks is left out
// of its language.
Vector<LanguageTextTables::Language> FindLanguageTables(const ResourceGroup* group);
