#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/MatchMessageResult.h"

class MatchMessageSender;

// The kinds of match message that the match exchanges through the online
// service. Every number in a payload is little-endian.
enum MatchMessageKind : uint32_t
{
    // u32 event type id, u32 player index, the event's property archive;
    // nothing follows the archive.
    kMatchMessageEvent = 0,
    // u64 network id of a member who has left the match.
    kMatchMessagePeerLeft = 1,
};

// Appends the event message of a player command for playerIndex to out. Only
// player commands travel: a match event gives NotPlayerCommand, a failed
// archive WriteFailed, and out is left as it was.
MatchMessageResult WriteEventMessage(uint32_t playerIndex, const GameEvent& event, ByteVector& out);

// Writes the event message and hands it to sender as kind 0; what the action
// sequencer set does for a command added with its send flag in an online
// match. A refused event is logged and nothing is sent.
MatchMessageResult SendEventMessage(MatchMessageSender& sender, uint32_t playerIndex, const GameEvent& event);

// Appends the peer-left notice of networkId to out.
void WritePeerLeftNotice(uint64_t networkId, ByteVector& out);

// An event message read back: the type id, the player index as sent and the
// rebuilt command.
struct EventMessage
{
    int32_t type = 0;
    uint32_t playerIndex = 0;
    OwnerPtr<GameEvent> event;
};

// Reads a whole event message from the reader's position to its end. The
// message fails as a whole (Truncated, TrailingBytes, NotPlayerCommand or
// BadArchive, out.event empty) unless it holds exactly a type id of a player
// command, a player index and a sound archive of that command. The player and
// tile values are not checked against a match here (ReceiveMatchMessage does).
// Queued when the message is sound.
MatchMessageResult ReadEventMessage(ByteReader& reader, EventMessage& out);

// Reads a whole peer-left notice: exactly one u64 (PeerLeft when sound).
MatchMessageResult ReadPeerLeftNotice(ByteReader& reader, uint64_t& networkId);
