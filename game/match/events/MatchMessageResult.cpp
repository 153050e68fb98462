/*
 * Turns each outcome of a match message into a short English phrase for the log.
 */
#include "game/match/events/MatchMessageResult.h"

const char* DescribeMatchMessageResult(MatchMessageResult result)
{
    // Each enumerator, Queued through WriteFailed (0 to 13), has its own case and returns its
    // phrase directly.
    switch (result)
    {
    case MatchMessageResult::Queued:
        return "queued";
    case MatchMessageResult::PeerLeft:
        return "peer left";
    case MatchMessageResult::UnknownKind:
        return "unknown message kind";
    case MatchMessageResult::Truncated:
        return "message too short";
    case MatchMessageResult::TrailingBytes:
        return "bytes after the message's end";
    case MatchMessageResult::NotPlayerCommand:
        return "event type that does not travel";
    case MatchMessageResult::BadArchive:
        return "archive does not fit the event";
    case MatchMessageResult::PlayerOutOfRange:
        return "no such player";
    case MatchMessageResult::NotSendersSeat:
        return "player is not the sender's";
    case MatchMessageResult::ComputerSeat:
        return "command for a computer player";
    case MatchMessageResult::PlayerMismatch:
        return "archive names another player";
    case MatchMessageResult::TileOutOfRange:
        return "no such tile";
    case MatchMessageResult::NotSendersId:
        return "notice names another member";
    case MatchMessageResult::WriteFailed:
        return "archive could not be written";
    }
    // Reached only by a value outside the enumerators: the enum is a uint8_t, so a cast from 14 up
    // to 255 lands here instead of naming a wrong outcome.
    return "unknown result";
}
