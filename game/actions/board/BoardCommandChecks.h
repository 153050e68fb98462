#pragma once

#include <cstdint>

class GameContext;
class GameEvent;
class MatchFacade;
class Player;
class Tile;

// Whether a player's board command still holds on the match of the moment its
// action applies it. A command checked by the interface modes or planned by a
// computer player can meet a board that changed since (a plan step the planner
// did not foresee), and a peer's command may be anything; a failing command is
// skipped and logged, and since every peer checks the same board, every peer
// skips it alike. Tutorial matches, whose scripts check their own commands,
// are not checked.

// False in a tutorial match: its commands apply as they come.
bool AreCommandsChecked(GameContext& context);

// The tile at index on the board; null off the board or without one.
Tile* BoardTile(const MatchFacade& match, int32_t index);

// A barrack, cannon or harvester (kind: the build menu's item) for player on
// tile.
bool MayBuildOnTile(const MatchFacade& match, int32_t player, int32_t tile, uint32_t kind);
// number shells for the cannon on tile, whose owner must be the current
// player.
bool MayBuildShells(const MatchFacade& match, int32_t tile, int32_t number);
bool MayBuildSoldiers(const MatchFacade& match, int32_t player, int32_t tile, int32_t number);
// The build menu's taxi item, worked out from the board: an active barrack of
// the player, room under both taxi limits, and the price.
bool MayBuyTaxi(const MatchFacade& match, int32_t player);
// A manual harvest of tile by its owner.
bool MayHarvest(const MatchFacade& match, int32_t tile);
// A shot of player's cannon on source at a present tile of its ring.
bool MayFire(const MatchFacade& match, int32_t player, int32_t source, int32_t target);
// count soldiers of player from source to target: on foot only to a tile in
// walking range, by taxi only with a taxi left this turn.
bool MayMove(const MatchFacade& match, int32_t player, const Tile* source, const Tile* target, uint32_t count,
             bool byTaxi);

// Reports a skipped command on the error stream.
void LogSkippedCommand(const GameEvent& event, uint32_t player);
