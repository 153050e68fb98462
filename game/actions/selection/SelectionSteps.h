#pragma once

#include <cstdint>

class ActionAudio;
class ActionHud;
class GameContext;
class Player;
class SequencedAction;
class Tile;

// Steps the selection actions share. Their events may come from a peer, so
// every player and tile index is looked up with a check.

// A selection plays when it takes its sequencer's exclusive slot or, failing
// that, has a parent to play under.
bool SecureSelectionTurn(SequencedAction& action);
// The player at an event's index; null when no player has it.
Player* FindEventPlayer(GameContext& context, int32_t playerId);
// The tile at an event's index; null off the board.
Tile* FindEventTile(GameContext& context, int32_t tileIndex);
// A 2D interface sound by record name.
void PlayInterfaceSound(ActionAudio& audio, const char* name);
// The move indicator's amount buttons for the current player moving to
// target: one soldier less is possible above 1, one more when the rules let
// that many move from his move source.
void UpdateMoveAmountButtons(GameContext& context, ActionHud& hud, const Tile& target);
