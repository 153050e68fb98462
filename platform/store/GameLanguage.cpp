/*
 * Picks the game language: a given setting wins, else the first non-empty locale variable is
 * matched against a short table of two-letter language prefixes.
 */
#include "platform/store/GameLanguage.h"

#include <cstdlib>
#include <cstring>

namespace Platform
{

std::string LanguageFromLocale(const char* locale)
{
    struct Entry
    {
        const char* prefix;
        const char* language;
    };
    static const Entry kLanguages[] = {{"fr", "french"}, {"de", "german"}, {"es", "spanish"}};

    if (locale != nullptr)
    {
        for (const Entry& entry : kLanguages)
        {
            // The language part ends the name or is followed by _ . or @.
            if (std::strncmp(locale, entry.prefix, 2) == 0 &&
                (locale[2] == '\0' || locale[2] == '_' || locale[2] == '.' || locale[2] == '@'))
                return entry.language;
        }
    }
    // "fra" has 'a' after its prefix, so it matches nothing and ends here as english.
    return "english";
}

std::string ChooseGameLanguage(const std::string& setting, const char* locale)
{
    if (!setting.empty())
        return setting;
    return LanguageFromLocale(locale);
}

const char* GetMessagesLocale()
{
    // An empty variable is passed over, so an empty LC_ALL lets LC_MESSAGES or LANG decide.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return value;
    }
    return nullptr;
}

} // namespace Platform
