/*
 * Runs the part of a room session shared by host and client over the peers in RoomSessionData,
 * which is held by shared pointer so a later session can take the same peers over. Update removes
 * peers queued for departure, services each peer the lobby still lists, then calls OnUpdate.
 * Outgoing match messages take this member's next number and join a bounded history; incoming ones
 * are judged against each sender's last accepted number.
 */
#include "game/network/session/NetworkSession.h"

#include "Core/ByteReader.h"
#include "game/match/play/RoomEventRelay.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

NetworkSession::NetworkSession(SessionLobby& lobby, RoomEventRelay& roomEvents,
                               const SharedPtr<RoomSessionData>& roomData, uint32_t outgoingSequence)
    : m_lobby(lobby), m_roomEvents(roomEvents), m_roomData(roomData), m_outgoingSequence(outgoingSequence)
{
}

NetworkSession::~NetworkSession() = default;

void NetworkSession::Update()
{
    // Removal comes first so a peer queued for departure during the last frame gets no more
    // delivery; each queued id removes one peer entry.
    for (const uint64_t memberId : m_departed)
        RemovePeer(memberId);
    m_departed.Clear();

    // Handlers may add peers while the list is walked: walk a copy.
    const Vector<SharedPtr<NetworkPeer>> peers(m_roomData->peers);
    for (const SharedPtr<NetworkPeer>& peer : peers)
    {
        // A peer the lobby no longer lists is skipped: its held messages stay queued and its relay
        // is not serviced.
        if (m_lobby.HasMember(peer->GetId()))
            peer->DeliverHeld();
    }
    OnUpdate();
}

void NetworkSession::SendMatchMessage(uint32_t kind, const ByteVector& payload)
{
    // Pre-increment: after ResetSequenceNumbers sets the counter to 0, the first message sent is
    // numbered 1.
    ++m_outgoingSequence;
    OwnerPtr<MatchMessage> message = MakeOwned<MatchMessage>(m_outgoingSequence, GetLocalId(), kind, payload);
    // Remembered before the move hands ownership to SendMessage.
    RememberMatchMessage(*message);
    SendMessage(std::move(message));
}

void NetworkSession::SetError(int32_t code)
{
    m_error = code;
    m_hasError = true;
}

uint64_t NetworkSession::GetLocalId() const
{
    const LobbyMember* const local = m_lobby.GetLocalMember();
    return local != nullptr ? local->id : 0;
}

void NetworkSession::SetOwnMemberData(const ByteVector& bytes)
{
    m_roomData->ownMemberData = bytes;
    m_roomData->hasOwnMemberData = true;
}

void NetworkSession::SetMemberData(uint64_t memberId, const ByteVector& bytes)
{
    if (memberId == GetLocalId())
    {
        SetOwnMemberData(bytes);
        return;
    }
    const SharedPtr<NetworkPeer> peer = FindPeer(memberId);
    if (peer)
        peer->SetMemberData(bytes);
}

SharedPtr<NetworkPeer> NetworkSession::FindPeer(uint64_t memberId) const
{
    for (const SharedPtr<NetworkPeer>& peer : m_roomData->peers)
    {
        if (peer->GetId() == memberId)
            return peer;
    }
    return SharedPtr<NetworkPeer>();
}

void NetworkSession::RemovePeer(uint64_t memberId)
{
    Vector<SharedPtr<NetworkPeer>>& peers = m_roomData->peers;
    for (size_t i = 0; i < peers.Size(); ++i)
    {
        if (peers[i]->GetId() != memberId)
            continue;
        peers.EraseAt(i);
        // Listeners are keyed by id, so they stay while another entry with the same id remains.
        if (!HasPeer(memberId))
            m_listeners.Forget(memberId);
        return;
    }
}

void NetworkSession::AddPendingDeparture(uint64_t memberId)
{
    Vector<uint64_t>& pending = m_roomData->pendingDepartures;
    if (memberId == GetLocalId() || !HasPeer(memberId))
        return;
    for (const uint64_t id : pending)
    {
        if (id == memberId)
            return;
    }
    pending.PushBack(memberId);
}

void NetworkSession::ResetSequenceNumbers()
{
    m_outgoingSequence = 0;
    for (const SharedPtr<NetworkPeer>& peer : m_roomData->peers)
        peer->SetLastSequence(0);
    // Numbers before the start mean nothing after it.
    m_roomData->recentMatchMessages.Clear();
}

void NetworkSession::CollectStatistics(NetworkStatisticList& list)
{
    for (const SharedPtr<NetworkPeer>& peer : m_roomData->peers)
        peer->GetRelay().AddStatistics(list);
}

NetworkSession::SequenceVerdict NetworkSession::CheckSequence(const MatchMessage& message)
{
    const SharedPtr<NetworkPeer> sender = FindPeer(message.GetSenderId());
    if (!sender)
        return SequenceVerdict::Unknown;
    // Example: last accepted 5 gives expected 6; 6 is accepted and stored, 3 or 5 is a duplicate,
    // 9 a gap. Only acceptance moves the last number, so after a gap the sender is still expected
    // at 6.
    const uint32_t expected = sender->GetLastSequence() + 1;
    if (message.GetSequence() < expected)
        return SequenceVerdict::Duplicate;
    if (message.GetSequence() > expected)
        return SequenceVerdict::Gap;
    sender->SetLastSequence(expected);
    return SequenceVerdict::Accepted;
}

void NetworkSession::RememberMatchMessage(const MatchMessage& message)
{
    Vector<MatchMessage>& recent = m_roomData->recentMatchMessages;
    // At 64 kept messages the oldest is erased before the new one is added, so the history never
    // exceeds kRecentMatchMessages.
    if (recent.Size() == RoomSessionData::kRecentMatchMessages)
        recent.EraseAt(0);
    recent.PushBack(message);
}

void NetworkSession::EmitMatchMessage(const MatchMessage& message)
{
    ByteReader reader(message.GetPayload());
    m_roomEvents.EmitMatchMessage(message.GetSenderId(), message.GetKind(), reader);
}

void NetworkSession::LogDropped(const char* what, uint64_t fromId, const char* reason)
{
    std::fprintf(stderr, "network: %s from member %" PRIu64 " dropped: %s\n", what, fromId, reason);
}
