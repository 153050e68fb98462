#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/WString.h"
#include "game/ui/TextReplacement.h"

class UiTranslator;

// The movie suffix of cell 0-11 of a map grid, four rows of three: the row
// digit then the column digit ("01" ... "33"); empty for any other index.
String MapCellSuffix(uint32_t cell);

// The help line inviting the player to play the named map, shown literally.
WString PlayMapHelpText(const UiTranslator& translator, const WString& mapName, int32_t language);

// The scoreboard position and minimum matches that the description of
// titles 0-13 names; none for the other titles.
TextReplacements TitleDescriptionReplacements(int32_t title);

// The help line describing player title 0-24, shown literally; the titles
// with scoreboard requirements (0-13) get their position and minimum
// matches put in.
WString TitleDescriptionText(const UiTranslator& translator, int32_t title, int32_t language);
