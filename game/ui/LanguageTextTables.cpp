/*
 * Builds each language's string-table set and reports the current language. FindLanguageTables
 * looks up three named tables for each of four languages. The constructor files those sets by id
 * into a fixed array that FindEntry indexes.
 */
#include "game/ui/LanguageTextTables.h"

#include "Core/StringId.h"
#include "Resources/StringTableManager.h"

namespace
{

// The id given to the first table row, and the current language when no callback is set.
constexpr int32_t kLanguageEnglish = 1;

// The three string tables of each language, in search order.
constexpr const char* kLanguageTableNames[][3] = {
    {"Am-En-General, Onscreen Text1", "Am-En-General, Onscreen Text2", "Am-En-General, Onscreen Text3"},
    {"Eu-Fr-General, Onscreen Text1", "Eu-Fr-General, Onscreen Text2", "Eu-Fr-General, Onscreen Text3"},
    {"Eu-Ge-General, Onscreen Text1", "Eu-Ge-General, Onscreen Text2", "Eu-Ge-General, Onscreen Text3"},
    {"Eu-Sp-General, Onscreen Text1", "Eu-Sp-General, Onscreen Text2", "Eu-Sp-General, Onscreen Text3"},
};

} // namespace

LanguageTextTables::LanguageTextTables(const Vector<Language>& languages,
                                       CurrentLanguageFunction currentLanguage)
    : m_currentLanguage(currentLanguage)
{
    // Entries start empty; an id outside 0 to kLanguageCount−1 is dropped.
    for (const Language& language : languages)
    {
        if (language.id >= 0 && language.id < kLanguageCount)
            m_entries[language.id].Set(language.id, language.tables);
    }
}

const LanguageTextEntry* LanguageTextTables::FindEntry(int32_t languageId) const
{
    return languageId >= 0 && languageId < kLanguageCount ? &m_entries[languageId] : nullptr;
}

int32_t LanguageTextTables::GetCurrentLanguage() const
{
    // A null callback always reports English.
    return m_currentLanguage != nullptr ? static_cast<int32_t>(m_currentLanguage()) : kLanguageEnglish;
}

Vector<LanguageTextTables::Language> FindLanguageTables(const ResourceGroup* group)
{
    Vector<LanguageTextTables::Language> languages;
    const StringTableManager* manager = StringTableManager::Get();
    // ids count up per row, so the fourth row ends with id 4.
    int32_t id = kLanguageEnglish;
    for (const auto& names : kLanguageTableNames)
    {
        LanguageTextTables::Language language{id++, {}};
        for (const char* name : names)
        {
            RefPtr<ResourceHandle> table;
            // With no manager or no group, the handle stays empty and that table is left out. Its
            // language is still pushed with fewer tables, so four languages are always returned.
            if (manager != nullptr && group != nullptr)
                table = manager->FindTable(group, MakeStringId(name).GetValue());
            if (GetHeldTable(table) != nullptr)
                language.tables.PushBack(table);
        }
        languages.PushBack(language);
    }
    return languages;
}
