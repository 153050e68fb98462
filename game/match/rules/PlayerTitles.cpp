/*
 * Maps title ids to their names and builds text keys from them. Any id outside the table yields an
 * empty name, so the keys become a bare prefix.
 */
#include "game/match/rules/PlayerTitles.h"

namespace
{
// Entry i names title id i; reordering would give every id a different name.
const char* const kTitleNames[kTitleCount] = {
    "General", "Colonel",  "Major",    "Captain",   "Lieutenant", "Sergeant",  "Corporal",
    "Private", "Champion", "Hero",     "President", "Minister",   "Tyrant",    "Dictator",
    "Admiral", "Baron",    "Chief",    "Emperor",   "Explorer",   "Navigator", "Traveler",
    "Recruit", "Crusader", "Medalist", "Veteran",
};
} // namespace

const char* GetTitleName(int32_t title)
{
    // Both bounds are checked because a signed id may be negative.
    return title >= 0 && title < kTitleCount ? kTitleNames[title] : "";
}

String MakeTitleLabel(int32_t title)
{
    return String::ConcatCString(String("Title_"), GetTitleName(title));
}

String MakeTitleDescriptionLabel(int32_t title)
{
    return String::ConcatCString(String("Desc_"), GetTitleName(title));
}
