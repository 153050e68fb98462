/*
 * Checks and dispatches the match messages that peers send. ReceiveMatchMessage picks a handler by
 * kind. The event handler runs the read, the seat check and the key check in turn and stops at the
 * first result other than Queued, so only a message that passes all three reaches its player's
 * sequencer. The peer-left handler marks players dropped in the match. Every rejection is printed
 * to stderr with the sender's id and the result's description, and leaves the match and the
 * sequencers unchanged.
 */
#include "game/match/play/MatchMessageReceiver.h"

#include <cinttypes>
#include <cstdio>

#include "Core/StringId.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/TypeDescriptor.h"
#include "game/match/events/EventMessage.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/PlayerSequencers.h"

namespace
{
// The seat check: a peer speaks only for the people playing at its machine.
// Computer players are run by every peer itself, so a command for one (the
// end turn each peer sends when a computer player's time runs out) is never
// taken from a peer; each peer's own request ends that turn once.
MatchMessageResult CheckSeat(const MatchFacade& match, uint32_t playerIndex, uint64_t senderId)
{
    // GetPlayer returns null for an index the match does not have, which is how an out-of-range
    // index from a peer is caught before any player is touched.
    const Player* player = match.GetPlayer(playerIndex);
    if (player == nullptr)
        return MatchMessageResult::PlayerOutOfRange;
    if (player->IsComputer())
        return MatchMessageResult::ComputerSeat;
    // A local player fails here too, since only a remote player can belong to the sender; a remote
    // player seated at another machine fails on the id.
    if (!player->IsRemote() || player->GetNetworkId() != senderId)
        return MatchMessageResult::NotSendersSeat;
    return MatchMessageResult::Queued;
}

// The player and tile keys of a command, read through its type's properties
// (every one is a 32-bit integer), checked against the message's player and
// the board.
MatchMessageResult CheckKeys(const MatchFacade& match, const GameEvent& event, uint32_t playerIndex)
{
    // Each id is computed once, on the first call, and is then only compared against the property
    // names below.
    static const uint64_t kPlayerKey = MakeStringId("player_id").GetValue();
    static const uint64_t kTileKeys[] = {MakeStringId("tile_id").GetValue(),
                                         MakeStringId("source_tile_id").GetValue(),
                                         MakeStringId("target_tile_id").GetValue()};

    const MapGrid* grid = match.GetMapGrid();
    // With no grid the count is 0, so a command carrying any tile key is rejected.
    const uint32_t tileCount = grid != nullptr ? grid->GetTileCount() : 0;
    for (auto it = event.GetType()->CreatePropertyIterator(); !it->AtEnd(); it->Next())
    {
        const PropertyDescriptor* property = it->Current();
        if (property->Kind() != PropertyKind::Scalar)
            continue;
        // The Kind check above makes this downcast valid; Get then reads the field's value out of
        // the event through the descriptor.
        const auto* scalar = static_cast<const ScalarPropertyDescriptor*>(property);
        if (scalar->GetValueType() != ValueType::Int32)
            continue;
        int32_t value = 0;
        scalar->Get(&event, &value);

        // For example, a message for player 2 whose command says player_id 3 is dropped as
        // PlayerMismatch; the comparison goes through uint32_t, so a negative player_id never
        // matches.
        if (property->GetName() == kPlayerKey && static_cast<uint32_t>(value) != playerIndex)
            return MatchMessageResult::PlayerMismatch;
        for (uint64_t tileKey : kTileKeys)
        {
            // With 100 tiles, a value of 100 or -1 on any of the three tile keys gives
            // TileOutOfRange, while 0 to 99 pass.
            if (property->GetName() == tileKey && (value < 0 || static_cast<uint32_t>(value) >= tileCount))
                return MatchMessageResult::TileOutOfRange;
        }
    }
    return MatchMessageResult::Queued;
}

MatchMessageResult ReceiveEvent(MatchFacade& match, PlayerSequencers& sequencers, uint64_t senderId,
                                ByteReader& reader)
{
    EventMessage message;
    MatchMessageResult result = ReadEventMessage(reader, message);
    // Each check runs only while the result is still Queued, so the first failure is the one
    // reported.
    if (result == MatchMessageResult::Queued)
        result = CheckSeat(match, message.playerIndex, senderId);
    if (result == MatchMessageResult::Queued)
        result = CheckKeys(match, *message.event, message.playerIndex);
    if (result != MatchMessageResult::Queued)
    {
        std::fprintf(stderr, "Event message (type %d, player %u) from %" PRIu64 " dropped: %s\n",
                     static_cast<int>(message.type), message.playerIndex, senderId,
                     DescribeMatchMessageResult(result));
        return result;
    }
    // Detach hands the event's ownership to the shared pointer; the false flag keeps the command
    // from being sent to the peers again.
    sequencers.AddEvent(message.playerIndex, SharedPtr<GameEvent>(message.event.Detach()), false);
    return result;
}

MatchMessageResult ReceivePeerLeft(MatchFacade& match, uint64_t senderId, ByteReader& reader)
{
    uint64_t networkId = 0;
    MatchMessageResult result = ReadPeerLeftNotice(reader, networkId);
    // A peer may only report its own departure; a notice naming any other id becomes NotSendersId.
    if (result == MatchMessageResult::PeerLeft && networkId != senderId)
        result = MatchMessageResult::NotSendersId;
    if (result != MatchMessageResult::PeerLeft)
    {
        std::fprintf(stderr, "Peer-left notice from %" PRIu64 " dropped: %s\n", senderId,
                     DescribeMatchMessageResult(result));
        return result;
    }
    // Several players can share one network id, so every one of them is marked; computer players
    // are skipped even when their id matches.
    for (SharedPtr<Player>* slot = match.PlayersBegin(); slot != match.PlayersEnd(); ++slot)
    {
        Player* player = slot->Get();
        if (player != nullptr && !player->IsComputer() && player->GetNetworkId() == networkId)
            player->MarkDropped();
    }
    return result;
}
} // namespace

MatchMessageResult ReceiveMatchMessage(MatchFacade& match, PlayerSequencers& sequencers, uint64_t senderId,
                                       uint32_t kind, ByteReader& reader)
{
    // An unknown kind is logged and reported without the payload being read.
    switch (kind)
    {
    case kMatchMessageEvent:
        return ReceiveEvent(match, sequencers, senderId, reader);
    case kMatchMessagePeerLeft:
        return ReceivePeerLeft(match, senderId, reader);
    default:
        std::fprintf(stderr, "Match message of kind %u from %" PRIu64 " ignored\n", kind, senderId);
        return MatchMessageResult::UnknownKind;
    }
}
