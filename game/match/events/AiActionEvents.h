#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/ai/AiAction.h"
#include "game/match/events/GameEvent.h"
#include "platform/os/CrtRandom.h"

// The match events that one planned action becomes, in the order a person's
// clicks would give them (focus, select, choose the target, set the count,
// act, deselect); every wait is a WaitEvent. With pacing on, waits between
// the events let the action be followed on screen. The computer player's
// turns and the tutorial's scripted opponent turns both play actions this
// way.
//
// `tileIds` maps graph indices to board tile ids (the table the board graph
// was built with). `waitRandom` draws the lengths of the random waits; it
// belongs to the presentation, so pacing never draws from a generator the
// match decides with. Appends to out; returns false, appending nothing, when a
// tile of the action has no board tile or the type is unknown. EndTurn
// appends nothing: whoever plays the list ends the turn.
bool MakeAiActionEvents(const AiAction& action, int32_t playerId, const Vector<uint32_t>& tileIds,
                        bool pacing, Platform::CrtRandomState& waitRandom, Vector<SharedPtr<GameEvent>>& out);

// The events of a soldier move or taxi flight between two board tiles.
void MakeMoveEvents(int32_t playerId, int32_t sourceTileId, int32_t targetTileId, int32_t count, bool byTaxi,
                    bool pacing, Vector<SharedPtr<GameEvent>>& out);
