#pragma once

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/WString.h"
#include "game/ui/TextReplacement.h"
#include "platform/uikit/UiTranslator.h"

#include <cstdint>

class LanguageTextTables;

// Localises every text a movie shows, its own texts and those set at run
// time alike: a text that begins with "$" is shown without it, as it is; any
// other is a label, shown as its text in the player's current language
// (empty when the language lacks it).
class UiTranslator final : public Platform::UiTranslator
{
public:
    // The translator keeps the tables alive: movies hold it past a reload of
    // the manager's tables.
    explicit UiTranslator(const SharedPtr<LanguageTextTables>& tables) : m_tables(tables) {}

    bool Translate(std::u16string& text, std::u16string_view key) override;

    // The label's text with "$" in front, so that a movie shows it unchanged:
    // for texts a screen composes itself.
    WString TranslateToLiteral(const String& label, const TextReplacements& replacements,
                               int32_t language) const;
    static WString PrefixLiteral(const WString& text);

private:
    SharedPtr<LanguageTextTables> m_tables;
};
