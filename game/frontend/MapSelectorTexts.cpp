/*
 * Builds the grid cell suffixes and the translated help texts for the map and title selectors. A
 * title's text uses the title's description label as its key and takes its numbers from the loaded
 * scoreboard title properties.
 */
#include "game/frontend/MapSelectorTexts.h"

#include "Core/Format.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/match/rules/ScoreBoardTitleProperties.h"
#include "game/ui/TextReplacement.h"
#include "game/ui/UiTranslator.h"

namespace
{
constexpr uint32_t kCellCount = 12;
constexpr uint32_t kColumns = 3;

// Formats the value as an unsigned decimal, then widens it for use as a translator replacement.
WString NumberText(int32_t value)
{
    Format text("{0}");
    text << static_cast<uint32_t>(value);
    return WidenString(String(text.CStr()));
}
} // namespace

String MapCellSuffix(uint32_t cell)
{
    if (cell >= kCellCount)
        return String();
    // The row is cell / 3 counted from '0' and the column is cell % 3 counted from '1'. So cell 0
    // gives "01", cell 5 gives "13" and cell 11 gives "33".
    const char suffix[3] = {static_cast<char>('0' + cell / kColumns),
                            static_cast<char>('1' + cell % kColumns), 0};
    return String(suffix);
}

WString PlayMapHelpText(const UiTranslator& translator, const WString& mapName, int32_t language)
{
    TextReplacements replacements;
    replacements.PushBack(TextReplacement(String("Replace_MapName"), mapName));
    return translator.TranslateToLiteral(String("Desc_PlayMap"), replacements, language);
}

TextReplacements TitleDescriptionReplacements(int32_t title)
{
    TextReplacements replacements;
    // Returns an empty list for titles outside the scoreboard range or when no properties are
    // loaded, so the text is then translated without numbers.
    if (title < 0 || static_cast<uint32_t>(title) >= ScoreBoardTitleProperties::kTitleCount ||
        ScoreBoardTitleProperties::GetLoaded() == nullptr)
        return replacements;
    const uint32_t index = static_cast<uint32_t>(title);
    replacements.PushBack(TextReplacement(String("Replace_pos"),
                                          NumberText(ScoreBoardTitleProperties::GetTitlePosition(index))));
    replacements.PushBack(TextReplacement(
        String("Replace_match"), NumberText(ScoreBoardTitleProperties::GetTitleMinimumMatches(index))));
    return replacements;
}

WString TitleDescriptionText(const UiTranslator& translator, int32_t title, int32_t language)
{
    // Every title is passed to the translator, and replacements are added only where
    // TitleDescriptionReplacements finds them.
    return translator.TranslateToLiteral(MakeTitleDescriptionLabel(title),
                                         TitleDescriptionReplacements(title), language);
}
