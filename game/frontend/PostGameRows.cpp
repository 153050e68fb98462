/*
 * Writes the player rows of the two post-game tables into the menu movie. Each row is a clip
 * reached by a dotted path built from the table name, a 1-based clip number and a field. The
 * functions set the clip's character frame, highlight, title, name, skill points, place text and
 * visibility. ResultRowOf and FindLocalPlayer choose the row and the player the screens write to.
 */
#include "game/frontend/PostGameRows.h"

#include "Core/Format.h"
#include "Core/SharedPtr.h"
#include "game/frontend/PostGameHost.h"
#include "game/match/board/Player.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/UiMovie.h"

namespace
{
// The character display of a faction: 0 kangaroo, 1 empire, 2 pirates, 3
// cartel.
const char* const kFactionLabels[] = {"Kangaroo", "Empire", "Pirates", "Kartel"};

// Rows are 0-based and clips 1-based. Table "frmPlayerResults", row 0 and field
// ".txtPosition.text" give "frmPlayerResults.frmCharacter1.txtPosition.text".
String RowPath(const char* table, uint32_t row, const char* field)
{
    Format format("{0}.frmCharacter{1}{2}");
    format << table << row + 1 << field;
    return String(format.CStr());
}

// Puts "$" before finished text, the same prefix the place texts "$2" to "$4" carry. Keys such as
// "Label_Winner" carry none.
WString Literal(const WString& text)
{
    WString shown(u"$");
    shown.Append(text.CStr());
    return shown;
}
} // namespace

void WriteResultRow(UiMovie& movie, const char* table, uint32_t row, GameContext& match, const Player& player,
                    PostGameHost& host)
{
    const int32_t faction = player.GetFaction();
    // A faction outside 0 to 3 sends an empty value to gotoAndStop instead of indexing past the
    // table.
    const UiMovieValue label =
        faction >= 0 && faction < 4 ? UiMovieValue(kFactionLabels[faction]) : UiMovieValue();
    movie.Invoke(RowPath(table, row, ".frmCharacterDisplay.gotoAndStop").CStr(), label);
    movie.Invoke(RowPath(table, row, ".gotoAndStop").CStr(), UiMovieValue("NotHighlighted"));
    movie.SetVariable(RowPath(table, row, ".txtPlayerTitle.text").CStr(),
                      UiMovieValue(Literal(host.GetPlayerTitleText(match, player))));
    movie.SetVariable(RowPath(table, row, ".txtPlayerID.text").CStr(),
                      UiMovieValue(Literal(player.GetName())));
}

void WriteRowSkillPoints(UiMovie& movie, const char* table, uint32_t row, uint16_t before, uint16_t after)
{
    // The difference is always the larger value minus the smaller, so it never goes below zero.
    // Before 1500 and after 1480 give "$1480  (-20)", and equal values give "(+0)".
    Format format(after < before ? "${0}  (-{1})" : "${0}  (+{1})");
    format << static_cast<unsigned>(after)
           << static_cast<unsigned>(after < before ? before - after : after - before);
    movie.SetVariable(RowPath(table, row, ".txtSkillpoints.text").CStr(),
                      UiMovieValue(String(format.CStr())));
}

void WriteResultPositions(UiMovie& movie, uint32_t count)
{
    const char* table = "frmPlayerResults";
    movie.SetVariable(RowPath(table, 0, ".txtPosition.text").CStr(), UiMovieValue("Label_Winner"));
    // For counts outside 2 to 4, only the winner's text is written; rows 2 to 4 keep their text
    // and visibility.
    if (count < 2 || count > 4)
        return;
    static const char* const kPlaces[] = {"$2", "$3", "$4"};
    for (uint32_t row = 1; row < 4; ++row)
    {
        // With count 3, rows 1 and 2 get "$2" and "$3" and show. Row 3 hides without its text
        // being changed.
        const bool shown = row < count;
        if (shown)
            movie.SetVariable(RowPath(table, row, ".txtPosition.text").CStr(),
                              UiMovieValue(kPlaces[row - 1]));
        movie.SetVariable(RowPath(table, row, "._visible").CStr(), UiMovieValue(shown));
    }
}

void WriteProgressPositions(UiMovie& movie, uint32_t count, uint32_t stillPlaying)
{
    const char* table = "frmPlayerProgress";
    movie.SetVariable(RowPath(table, 0, ".txtPosition.text").CStr(), UiMovieValue("Label_StillPlaying"));
    movie.SetVariable(RowPath(table, 1, ".txtPosition.text").CStr(), UiMovieValue("Label_StillPlaying"));
    // Four players with one out give stillPlaying 3, so the third row still plays. Three players
    // with one out give 2, so the row shows "$3".
    movie.SetVariable(RowPath(table, 2, ".txtPosition.text").CStr(),
                      UiMovieValue(stillPlaying == 3 ? "Label_StillPlaying" : "$3"));
    movie.SetVariable(RowPath(table, 3, "._visible").CStr(), UiMovieValue(count == 4));
    if (count == 4)
        movie.SetVariable(RowPath(table, 3, ".txtPosition.text").CStr(), UiMovieValue("$4"));
}

uint32_t ResultRowOf(const Player& player)
{
    // Players still in the turn order, and removed ones with a negative place, all map to row 0.
    // Places 4 and above clamp to row 3.
    if (!player.IsRemoved() || player.GetPlace() < 0)
        return 0;
    return player.GetPlace() < 4 ? static_cast<uint32_t>(player.GetPlace()) : 3;
}

const Player* FindLocalPlayer(const MatchFacade& match)
{
    for (const SharedPtr<Player>* it = match.PlayersBegin(); it != match.PlayersEnd(); ++it)
        if (*it && (*it)->IsLocal())
            return it->Get();
    return nullptr;
}
