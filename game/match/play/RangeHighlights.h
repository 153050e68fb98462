#pragma once

#include <cstdint>

class MatchFacade;
class MatchRanges;
class WorldViewScene;

// Shows which tiles a selection on tile tileIndex reaches, for a range kind
// (the rule queries' range types), right after the match's range set was
// computed for the same tile and kind:
//   1, 2  the present tiles outside the range set are marked out of range;
//         the tiles of the set keep their highlights;
//   3     each tile of the set shows whether a cannon may be built on the tile;
//   4     the same for a harvester;
//   5     each tile of the set shows self-destruct damage;
//   6     each tile of the set shows the cannon range as unavailable;
//   7     the tiles outside the cannon ring of the player's move source are
//         marked out of range, then each tile of the set shows shell damage.
// Any other kind (0, negative, above 7) shows nothing. Tiles without a visual
// are passed over; kind 7 without a move source marks nothing out of range,
// and kinds 3 and 4 on a tile index off the board show nothing.
void ShowRangeHighlights(MatchFacade& match, MatchRanges& ranges, WorldViewScene& scene, uint32_t tileIndex,
                         int32_t rangeKind, uint32_t playerIndex);
