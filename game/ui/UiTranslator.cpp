/*
 * Turns the text keys a movie shows into shown text. A "$" key passes through as it is, and any
 * other key is a label to look up.
 */
#include "game/ui/UiTranslator.h"

#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"

bool UiTranslator::Translate(std::u16string& text, std::u16string_view key)
{
    // For example, "$Hi" shows "Hi". An empty key falls through to the lookup.
    if (!key.empty() && key[0] == u'$')
    {
        text.assign(key.substr(1));
        return true;
    }
    // Labels are narrow strings, so the key is narrowed first and then looked up without
    // replacements.
    const String label = NarrowString(WString(key.data(), key.size()));
    const WString shown = LookupText(*m_tables, label, NoTextReplacements(), kLanguageCurrent);
    text.assign(shown.CStr(), shown.Size());
    return true;
}

WString UiTranslator::TranslateToLiteral(const String& label, const TextReplacements& replacements,
                                         int32_t language) const
{
    return PrefixLiteral(LookupText(*m_tables, label, replacements, language));
}

WString UiTranslator::PrefixLiteral(const WString& text)
{
    return WString::Concat(u"$", text);
}
