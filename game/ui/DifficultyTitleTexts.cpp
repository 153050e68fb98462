/*
 * Builds a computer player's title from its AI difficulty through the UI manager's language
 * tables. Humans, missing tables and difficulties outside 0 to 2 get an empty title.
 */
#include "game/ui/DifficultyTitleTexts.h"

#include "game/match/board/Player.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/UiManager.h"

WString DifficultyTitleTexts::BuildPlayerTitleText(GameContext&, const Player& player)
{
    static const char* const kLabels[] = {"Button_Beginner", "Button_Skilled", "Button_Expert"};
    const LanguageTextTables* tables = m_ui.GetTextTables();
    const int32_t difficulty = player.GetAiDifficulty();
    // The range check guards the three-entry label table, e.g. difficulty 3 gives an empty title
    // rather than an index past its end.
    if (!player.IsComputer() || tables == nullptr || difficulty < 0 || difficulty > 2)
        return WString();
    return LookupText(*tables, String(kLabels[difficulty]), NoTextReplacements(), kLanguageCurrent);
}
