/*
 * Turns a label into display text. LookupText picks the language's entry and looks up the label
 * there. ApplyTextReplacements then swaps each placeholder's text for its value using ReplaceAll,
 * which scans with FindToken.
 */
#include "game/ui/LookupText.h"

#include "Core/StringId.h"
#include "game/ui/LanguageTextTables.h"

// A shared empty list, built once on first use, for callers with no placeholders.
const TextReplacements& NoTextReplacements()
{
    static const TextReplacements kNone;
    return kNone;
}

WString LookupText(const LanguageTextTables& tables, const String& label,
                   const TextReplacements& replacements, int32_t language)
{
    // kLanguageCurrent is resolved through the tables' callback. kLanguageShowLabel returns the
    // widened label without any replacements.
    if (language == kLanguageCurrent)
        language = tables.GetCurrentLanguage();
    else if (language == kLanguageShowLabel)
        return WidenString(label);

    const StringId id = MakeStringId(label);
    const LanguageTextEntry* entry = tables.FindEntry(language);
    // Language 0 has an empty entry, so it too gives empty text here.
    if (entry == nullptr || !entry->HasLabel(id))
        return WString();
    return ApplyTextReplacements(entry->GetText(id), *entry, replacements);
}

WString ApplyTextReplacements(const WString& text, const LanguageTextEntry& entry,
                              const TextReplacements& replacements)
{
    // Each replacement works on the previous result. For example, placeholders A then B are
    // applied in that order, and B can match text that A inserted.
    WString result = text;
    for (const TextReplacement& replacement : replacements)
    {
        const StringId id = MakeStringId(replacement.placeholderLabel);
        if (entry.HasLabel(id))
            result = ReplaceAll(result, entry.GetText(id), replacement.value);
    }
    return result;
}

WString ReplaceAll(const WString& source, const WString& token, const WString& value)
{
    // An empty token would match everywhere and never advance the scan.
    if (token.IsEmpty())
        return source;

    const char16_t* scan = source.CStr();
    const char16_t* const end = source.End();
    const size_t tokenLength = token.Size();
    WString result;
    for (;;)
    {
        // Searches only from the current scan point to the end of the source.
        const char16_t* found = FindToken(scan, end, token.CStr(), token.End());
        if (found == end)
            break;
        result.Append(WString::Substring(scan, found));
        result.Append(value);
        // Skipping the whole token prevents overlapping matches. Example: "aXXXa" with token "XX"
        // and value "b" gives "abXa".
        scan = found + tokenLength;
    }
    result.Append(WString::Substring(scan, end));
    return result;
}

const char16_t* FindToken(const char16_t* text, const char16_t* textEnd, const char16_t* token,
                          const char16_t* tokenEnd)
{
    const size_t tokenLength = static_cast<size_t>(tokenEnd - token);
    const size_t textLength = static_cast<size_t>(textEnd - text);
    // A token longer than the text cannot match, so the text end is returned at once.
    if (tokenLength == 0 || tokenLength > textLength)
        return textEnd;
    // The bound at + tokenLength <= textEnd keeps every comparison inside the text.
    for (const char16_t* at = text; at + tokenLength <= textEnd; ++at)
    {
        size_t i = 0;
        while (i < tokenLength && at[i] == token[i])
            ++i;
        if (i == tokenLength)
            return at;
    }
    return textEnd;
}
