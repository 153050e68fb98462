#pragma once

#include <string>

namespace Platform
{

// The game language for a locale name such as "fr_FR.UTF-8" or "de": french,
// german or spanish by the language part, english for every other one
// (including "C", "POSIX" and an empty or missing name).
std::string LanguageFromLocale(const char* locale);

// The game language: the setting when one is given (passed on as written, as
// a distribution client reports whatever language it has), else the language
// of the locale (see LanguageFromLocale).
std::string ChooseGameLanguage(const std::string& setting, const char* locale);

// The locale that decides the language of messages: LC_ALL, LC_MESSAGES,
// LANG, the first that is set and not empty; null when none is.
const char* GetMessagesLocale();

} // namespace Platform
