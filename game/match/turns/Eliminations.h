#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/match/turns/BattleResult.h"

class Action;
class GameContext;
class MatchFacade;
class Player;

// Battles, standings and eliminations: who wins a fight for a tile, how
// players rank, when a player is out, when the match is over and who won.
// Nothing here changes the board; CheckEliminations only sets eliminated
// flags and queues the elimination events that present them.
//
// A player is alive while he owns a tile that carries a cannon, a barrack or
// a harvester or has soldiers on it, and his eliminated flag is clear.

// The larger side wins and loses as many soldiers as the smaller had; equal
// sides wipe each other out.
BattleResult ResolveBattle(uint32_t attackers, uint32_t defenders);

// Tiles of the board owned by the player.
uint32_t CountOwnedTiles(const MatchFacade& match, const Player& player);

// 50 x taxis owned + credits + 2 x tiles owned.
uint32_t PlayerScore(const MatchFacade& match, const Player& player);
// score(a) < score(b).
bool ComparePlayerScores(const MatchFacade& match, const Player& a, const Player& b);

// True when the player's eliminated flag is set or none of his tiles holds a
// building or a soldier; true for an unknown player.
bool IsPlayerEliminated(const MatchFacade& match, uint32_t playerIndex);

uint32_t CountPlayersAlive(const MatchFacade& match);
// Fewer than two players alive.
bool IsGameOver(const MatchFacade& match);
// Fewer than two players whose eliminated flag is clear.
bool IsMatchDecided(const MatchFacade& match);

// Every player but the current one in ascending order of score (equal scores
// keep their player order), then the current player.
Vector<SharedPtr<Player>> OrderPlayersForEliminationCheck(const MatchFacade& match, uint32_t currentPlayer);

// After a move, shot, harvest or turn start: checks the players in the order
// above until the match is decided, so the weakest goes first and the current
// player survives an exchange that would leave no one. action is the action
// that asks (null when none); see CheckPlayerElimination.
void CheckEliminations(GameContext& context, Action* action);

// Eliminates the player when IsPlayerEliminated says so and his flag is still
// clear: sets the flag and queues an elimination event (the current player
// eliminating him, cause 0) as a child of the computer turn that action runs
// under, or else on the current player's sequencer without sending it.
// Returns whether the player was eliminated now.
bool CheckPlayerElimination(GameContext& context, Player& player, Action* action);

// The id of the last player in player order still in the turn order; 0 when
// every player has been removed.
uint32_t FindWinner(const MatchFacade& match);
