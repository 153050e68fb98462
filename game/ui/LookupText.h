#pragma once

#include "Core/String.h"
#include "Core/WString.h"
#include "game/ui/TextReplacement.h"

#include <cstdint>

class LanguageTextEntry;
class LanguageTextTables;

// The text of a label in a language (0 to 4, kLanguageCurrent, or
// kLanguageShowLabel for the label itself) with its placeholders replaced.
// A label the language's tables lack gives empty text; there is no fall-back
// to another language.
WString LookupText(const LanguageTextTables& tables, const String& label,
                   const TextReplacements& replacements, int32_t language);

// Each placeholder in list order: the placeholder label's text in the entry
// is the token, and every occurrence of it becomes the value. A placeholder
// the entry lacks, or whose text is empty, leaves the text as it is.
WString ApplyTextReplacements(const WString& text, const LanguageTextEntry& entry,
                              const TextReplacements& replacements);

// Every occurrence of token in source (left to right, never overlapping)
// replaced by value; inserted values are not searched again. An empty token
// leaves the source unchanged.
WString ReplaceAll(const WString& source, const WString& token, const WString& value);

// The leftmost occurrence of [token, tokenEnd) wholly inside [text, textEnd),
// or textEnd when there is none.
const char16_t* FindToken(const char16_t* text, const char16_t* textEnd, const char16_t* token,
                          const char16_t* tokenEnd);
