#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "game/match/events/MatchMessageResult.h"

class MatchFacade;
class PlayerSequencers;

// Handles one match message that a peer sent: the play state's match-message
// handler calls it with the sender's 64-bit id as the online service reports
// it (the host forwards messages unchanged, so it is the member who wrote the
// message), the kind and a reader over the payload.
//
// Kind 0 (event message): the command is queued on its player's sequencer
// without being sent again, but only when the whole message is sound
// (ReadEventMessage), its player index names a person playing at the sender
// (a remote player whose network id is the sender's id), the archive's
// "player_id", when the command has one, is that same player, and every tile
// key names a tile of the board. Whether the command is legal is judged when
// its action applies it.
//
// Kind 1 (peer-left notice): honoured only when the id it names is the
// sender's own; then every player who is not a computer player and whose
// network id is that id is marked dropped.
//
// Anything else is dropped whole, changes nothing and is logged; the result
// says why.
MatchMessageResult ReceiveMatchMessage(MatchFacade& match, PlayerSequencers& sequencers, uint64_t senderId,
                                       uint32_t kind, ByteReader& reader);
