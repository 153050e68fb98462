#pragma once

#include <cstdint>

#include "Core/WString.h"

class GameContext;
class MatchFacade;
class Player;
class PostGameHost;
class UiMovie;

// The result rows of the post-game pages: "frmPlayerResults" on the results
// page, "frmPlayerProgress" on the page of an eliminated player, each with
// four row clips "frmCharacter1" to "frmCharacter4".

// A player's row (0-3): character, plain highlight, title and name.
void WriteResultRow(UiMovie& movie, const char* table, uint32_t row, GameContext& match, const Player& player,
                    PostGameHost& host);
// "${after}  (+{gain})" or "${after}  (-{loss})" in the row's skill points.
void WriteRowSkillPoints(UiMovie& movie, const char* table, uint32_t row, uint16_t before, uint16_t after);
// Results page: row 1 the winner, rows 2 to count numbered and shown, the
// rest hidden.
void WriteResultPositions(UiMovie& movie, uint32_t count);
// Eliminated-player page: rows 1 and 2 still playing, row 3 still playing or
// third, row 4 shown and fourth only in a four-player match.
void WriteProgressPositions(UiMovie& movie, uint32_t count, uint32_t stillPlaying);
// The row of each player on the results page: its place once removed from
// the turn order, 0 while still in it.
uint32_t ResultRowOf(const Player& player);
// The first player of this machine, or null.
const Player* FindLocalPlayer(const MatchFacade& match);
