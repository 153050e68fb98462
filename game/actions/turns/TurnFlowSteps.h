#pragma once

#include <cstdint>

class GameContext;
class MatchFacade;
class WorldView;

// Steps the turn flow actions share.

// Players taken out of the turn order.
uint32_t CountRemovedPlayers(const MatchFacade& match);
// Fewer than two players are left in the turn order: the match is over as
// the eliminations see it.
bool IsDownToOnePlayer(const MatchFacade& match);
// The context's world view; a match without one gets a view that shows
// nothing.
WorldView& GetWorldViewOf(GameContext& context);
