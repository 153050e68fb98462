#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "game/match/board/Player.h"

class GameContext;
class LevelRecordInterface;
class MapGrid;
class MatchAudio;
class MatchFacade;
class MatchHud;
class MatchLauncher;
class ProgressReader;
class ProgressWriter;
struct GameModeRecord;
struct PlayerOrder;
struct RoomSettings;
struct RoomSlot;

// Match set-up: turning what the front-end decided (a game room's settings
// and player order, or a level) into a running match with its players and
// board, and the small operations around a match: charging credits, level
// points, the end-turn request and this machine's player.

// What a new match shows and plays through and reads of the progress; a null
// entry takes the null version (no sound, no HUD, no progress).
struct MatchServices
{
    MatchAudio* audio = nullptr;
    const ProgressReader* progress = nullptr;
    MatchHud* hud = nullptr;
    // See MatchFacade::SetComputerPlaysLocalTurns.
    bool computerPlaysLocalTurns = false;
};

// Conversions; every value not listed gives the last result.
// Faction 0 -> character 2, 1 -> 1, 2 -> 4, 3 -> 3, other -> 0.
int32_t FactionToCharacter(int32_t faction);
// Room character 2 -> faction 0, 3 -> 3, 4 -> 2, other -> 1.
int32_t CharacterToFaction(int32_t character);
// 0-3 unchanged, other -> 4.
int32_t FactionIndex(int32_t faction);
// Slot type 3 -> skilled, 4 -> expert, other -> beginner.
AiDifficulty ComputerDifficultyOfSlotType(int32_t slotType);
// 1 for the local slot; else the slot's type when it is 0, 2, 3 or 4; else 5.
int32_t SlotKind(const RoomSlot& slot, int32_t localSlot);
// Kind value 1 -> a person here, 2-4 -> a computer player, 5-6 -> a person on
// another machine, other -> a person here.
PlayerKind PlayerKindOfSlotKind(int32_t slotKind);
// Campaign points of a place: 2 players 6; 3 players 6, 3; 4 players 6, 4, 2;
// otherwise 0.
uint32_t LevelPoints(uint32_t place, uint32_t playerCount);
// The points of a first place.
uint32_t GetMaxLevelPoints();

// The match of a game room: one player per occupied slot, in slot order, at
// the index the player order gives it (kind, faction, flags, network id,
// difficulty, title and ratings from the slot), the board of the room's map,
// the behaviour seed seedLow + seedHigh x 2^32; an online match takes the
// room's game type as its match type, a campaign its level index. Null when
// the room cannot be played: no occupied slot, a player order that does not
// give every player a distinct index, or a map id that names no level (room
// settings come from peers).
OwnerPtr<MatchFacade> NewMatchFromRoom(GameContext* context, const MatchServices& services,
                                       const RoomSettings& room, const PlayerOrder& order, uint32_t localSlot,
                                       bool isHost, uint32_t seedLow, uint32_t seedHigh, uint32_t hostSlot,
                                       uint32_t levelIndex);

// The match of a level alone: "num_players" local players named "player 0" ...
// with factions 0 ..., the level's board, and each player's focus tile in the
// middle row, one column after another right of the centre (wrapping to the
// left edge on a narrow board). Null when the level has no seat or more than
// four.
OwnerPtr<MatchFacade> NewMatchFromLevel(GameContext* context, const MatchServices& services,
                                        LevelRecordInterface& level);

// The board of a level: its tiles' names, layers (0 layers: gone), owners
// ("faction" n >= 1: player n - 1), soldiers, buildings and shells; records
// off the board are skipped. The level's seat records give their players
// taxis, credits and the first turn.
OwnerPtr<MapGrid> CreateBoardFromLevel(MatchFacade& match, LevelRecordInterface& level);

// Builds the room of a tutorial level (the person in the seat whose faction
// assignment is 0, beginner computer players elsewhere, no turn-time limit)
// and has the application start it as a tutorial. Null for an index off the
// tutorial table.
OwnerPtr<GameContext> StartTutorialMatch(MatchLauncher& launcher, uint32_t tutorialIndex);

// The tutorial's room, order, local slot and mode record, as StartTutorialMatch
// hands them to the application; false for an index off the tutorial table.
bool MakeTutorialRoom(MatchLauncher& launcher, uint32_t tutorialIndex, RoomSettings& room, PlayerOrder& order,
                      uint32_t& localSlot, GameModeRecord& mode);

// Takes price from the player's credits. A price the player cannot pay (or a
// negative one) charges nothing and returns false: credits never go below 0
// and an overdraft never turns into credits.
bool ChargeCredits(Player& player, int32_t price);

// Raises the level's points in the progress to those of place when they are
// lower.
void UpdateLevelPoints(const MatchFacade& match, uint32_t place, ProgressWriter& progress);

// Queues the end-turn command on the current player's sequencer (sent to the
// peers when send is set); a person here is put into the waiting mode at once.
void RequestEndTurn(GameContext& context, bool send);

// The id of the first player on this machine; 0 when none.
uint32_t FindLocalUserPlayer(const MatchFacade& match);
