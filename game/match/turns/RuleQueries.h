#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "game/match/turns/TileRangeSet.h"

class GameContext;
class GameEvent;
class MatchFacade;
class Player;
class Tile;

// The rule queries: what the rules allow on the current board, without
// changing anything. The interface modes ask them before they submit a
// command, the world view and the HUD to highlight tiles and enable buttons,
// the actions while they play. Limits read the game-rule objects, so the
// rules must be loaded.
//
// Every difference of a limit and a count saturates at 0: level data and rule
// values can put a tile over a limit, and a wrapped difference would allow a
// huge build or move.

// Range types of ReachableTiles.
enum RangeType : uint32_t
{
    kRangeSoldierMove = 1,
    kRangeCannonRing = 2,
    kRangeCannonRingCheck = 3,
    kRangeAdjacentTiles = 4,
    kRangeCollapseChain = 5,
    kRangeCannonRingWait = 6,
    kRangeOneLayerChain = 7,
};

// Action kinds of CanPerformTileAction (the build menu's items 0-8).
enum TileActionKind : uint32_t
{
    kActionManualHarvest = 0,
    kActionBuildHarvester = 1,
    kActionBuildShell = 2,
    kActionBuildCannon = 3,
    kActionBuildSoldier = 4,
    kActionBuildBarrack = 5,
    kActionBuyTaxi = 6,
    kActionMoveSoldiers = 7,
    kActionFireCannon = 8,
};

// Soldiers a move may gather on one tile (a fixed limit, not the tile rule).
constexpr uint32_t kMaxSoldiersPerMove = 16;

// The tiles a range rule reaches from start (breadth-first over the six
// neighbours in direction order):
// 1 soldier moves: own tiles within "free_roaming_range" steps through own
//   tiles and every present neighbour of the start (walk), every other present
//   tile (taxi);
// 2, 3, 6 cannon ring: present tiles whose distance from start lies within the
//   cannon's "minimum_range" and "maximum_range", crossing gone tiles;
// 4 adjacent: the present neighbours;
// 5 collapse chain: the present neighbours and the present one-layer tiles
//   connected to them through present one-layer tiles;
// 7 one-layer chain: the present one-layer tiles connected to a one-layer
//   start through present one-layer tiles.
// No set (null) for another range type, a null start or a match without board.
OwnerPtr<TileRangeSet> ReachableTiles(const MatchFacade& match, const Tile* start, uint32_t rangeType);

// Whether the current player may do kind (TileActionKind) on tile now: the
// tile must be present and his, the building in place and active, the limits
// not reached and the price paid from his credits. Taxis (6) and any other
// kind are never tile actions.
bool CanPerformTileAction(const MatchFacade& match, const Tile* tile, uint32_t kind);

// Limits of a request. 0 unless the tile is the player's, neither gone nor
// collapsing, and its cannon (barrack) active.
uint32_t MaxShellsToBuild(const Player& player, const Tile* tile);
uint32_t MaxSoldiersToBuild(const Player& player, const Tile* tile);
// Soldiers that may move from source to target: 0 unless source is the
// player's and target another tile that is neither gone nor collapsing; onto
// his own tile as many as fit (kMaxSoldiersPerMove), else every active one.
uint32_t MovableSoldiers(uint32_t playerIndex, const Tile* source, const Tile* target);
bool CanMoveSoldiers(uint32_t playerIndex, const Tile* source, const Tile* target, uint32_t count);

// Store the requested counts of the player, clamped to the limits above, as
// his clamped counts (the build actions at his focus tile, the move action
// from his move source to his move target). Nothing for an unknown player.
void ClampShellRequest(GameContext& context, uint32_t playerIndex);
void ClampSoldierRequest(GameContext& context, uint32_t playerIndex);
void ClampMoveRequest(GameContext& context, uint32_t playerIndex);

// The kind of the player at index; false for an unknown player.
bool IsLocalPlayer(const MatchFacade& match, uint32_t playerIndex);
bool IsRemotePlayer(const MatchFacade& match, uint32_t playerIndex);
bool IsComputerPlayer(const MatchFacade& match, uint32_t playerIndex);

// The focus tile of the player whose turn it is; false or null when there is
// no match, no such player or no focus.
bool CurrentPlayerHasFocusTile(GameContext& context);
Tile* CurrentPlayerFocusTile(GameContext& context);

// An online match (game mode 1) that is ranked (match type 1).
bool IsRankedOnlineMatch(const GameContext& context);

// Whether the event's type ends an action of the interface modes, as its row
// in the table of event types says: the build commands, fire shell, manual
// harvest, move units and start turn.
bool EventEndsAction(const GameEvent& event);
