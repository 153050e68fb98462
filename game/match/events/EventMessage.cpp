/*
 * Encodes player commands as match messages (type id, player index, property archive) and decodes
 * them, along with the peer-left notice. Writing builds the message in a scratch buffer and keeps
 * it only when complete. Reading resets the output and reads the header. It refuses ids whose row
 * does not travel, builds the event through the row's maker and checks the archive's outcome. It
 * rejects trailing bytes, and only then hands the event over.
 */
#include "game/match/events/EventMessage.h"

#include <cstdio>

#include "game/match/events/EventFactory.h"
#include "game/match/events/GameEventTable.h"
#include "game/match/events/MatchMessageSender.h"
#include "game/match/events/PropertyArchive.h"

MatchMessageResult WriteEventMessage(uint32_t playerIndex, const GameEvent& event, ByteVector& out)
{
    if (!IsPlayerCommandType(event.GetEventType()))
        return MatchMessageResult::NotPlayerCommand;

    // Built in a scratch buffer and appended only when whole, so a failed archive leaves out
    // untouched.
    ByteVector message;
    message.AppendU32(static_cast<uint32_t>(event.GetEventType()));
    message.AppendU32(playerIndex);
    if (WriteProperties(event, message) != WriteResult::Ok)
        return MatchMessageResult::WriteFailed;
    out.AppendBytes(message.Data(), message.Size());
    return MatchMessageResult::Queued;
}

MatchMessageResult SendEventMessage(MatchMessageSender& sender, uint32_t playerIndex, const GameEvent& event)
{
    ByteVector message;
    const MatchMessageResult result = WriteEventMessage(playerIndex, event, message);
    if (result != MatchMessageResult::Queued)
    {
        // A refusal is logged with type, player and reason, and nothing reaches sender.
        std::fprintf(stderr, "Event %d for player %u not sent: %s\n", static_cast<int>(event.GetEventType()),
                     playerIndex, DescribeMatchMessageResult(result));
        return result;
    }
    sender.SendMatchMessage(kMatchMessageEvent, message);
    return result;
}

void WritePeerLeftNotice(uint64_t networkId, ByteVector& out)
{
    // The notice is the 8-byte network id alone.
    out.AppendUInt64(networkId);
}

MatchMessageResult ReadEventMessage(ByteReader& reader, EventMessage& out)
{
    // Emptied first, so every failing return below leaves out.event empty.
    out.event.Reset();
    uint32_t type = 0;
    // Fewer than 8 header bytes gives Truncated.
    if (!reader.ReadUInt32(type) || !reader.ReadUInt32(out.playerIndex))
        return MatchMessageResult::Truncated;
    out.type = static_cast<int32_t>(type);
    const GameEventRow* row = FindGameEventRow(out.type);
    if (row == nullptr || !row->travels)
        return MatchMessageResult::NotPlayerCommand;

    // Reading rows parse their archive here; no-archive rows read nothing yet.
    OwnerPtr<GameEvent> event = row->create(reader);
    if (row->builtWithoutArchive)
    {
        // End turn and the developer-menu steps are built without their
        // archive; it must still be there, whole, and name their own type.
        const ReadResult read = ReadProperties(reader, *event);
        if (read == ReadResult::Truncated)
            return MatchMessageResult::Truncated;
        // An archive naming another id (say 31 inside an end-turn message of type 24) gives
        // BadArchive.
        if (read != ReadResult::Ok || event->GetEventType() != out.type)
            return MatchMessageResult::BadArchive;
    }
    else if (event->GetReadResult() == ReadResult::Truncated)
        return MatchMessageResult::Truncated;
    else if (event->GetReadResult() != ReadResult::Ok)
        return MatchMessageResult::BadArchive;

    // Even one byte after the archive fails the whole message with TrailingBytes.
    if (!reader.IsAtEnd())
        return MatchMessageResult::TrailingBytes;
    // Handed over only after every check has passed.
    out.event = static_cast<OwnerPtr<GameEvent>&&>(event);
    return MatchMessageResult::Queued;
}

MatchMessageResult ReadPeerLeftNotice(ByteReader& reader, uint64_t& networkId)
{
    if (!reader.ReadUInt64(networkId))
        return MatchMessageResult::Truncated;
    return reader.IsAtEnd() ? MatchMessageResult::PeerLeft : MatchMessageResult::TrailingBytes;
}
