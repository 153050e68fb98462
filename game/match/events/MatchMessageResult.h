#pragma once

#include <cstdint>

// What became of a match message that a peer sent (ReceiveMatchMessage) or
// that the match was asked to send (WriteEventMessage). Everything but Queued
// and PeerLeft means the message was dropped whole and changed nothing.
enum class MatchMessageResult : uint8_t
{
    Queued = 0,       // an event message: the command was queued on its player's sequencer
    PeerLeft,         // a peer-left notice: the sender's human players were marked dropped
    UnknownKind,      // a kind the match does not use
    Truncated,        // the payload ends before its fields or its archive
    TrailingBytes,    // bytes follow the archive or the notice
    NotPlayerCommand, // a match event, a reserved or an unknown type id: never travels
    BadArchive,       // the archive does not fit the command's keys, or names another type
    PlayerOutOfRange, // the player index names no player of the match
    NotSendersSeat,   // the player is not a person at the sending peer
    ComputerSeat,     // a command for a computer player: each peer raises those itself
    PlayerMismatch,   // the archive's "player_id" differs from the message's player
    TileOutOfRange,   // a tile key names no tile of the board
    NotSendersId,     // a peer-left notice naming another member than its sender
    WriteFailed,      // the event's archive could not be written
};

// A short English description for the log.
const char* DescribeMatchMessageResult(MatchMessageResult result);
