#pragma once

#include <cstdint>

class Action;
class GameContext;

// Tells the match listener that a tile collapsed or sank, with the event that
// started the chain: the nearest ancestor of action whose event is an
// automatic harvest (its harvested tile), a fire shell (its target tile) or a
// manual harvest (its tile). Nothing is reported when the chain has none of
// them. The collapse and sink actions call it with the collapsing tile and the
// player whose turn it is.
void ReportCollapseToListener(GameContext& context, const Action& action, uint32_t tile,
                              uint32_t currentPlayer);
