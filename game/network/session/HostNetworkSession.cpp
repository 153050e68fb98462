/*
 * Runs the room on the member who hosts it. Lobby callbacks create a peer for each entering member
 * and queue departures. Until a peer is admitted, its join request is the only message heard;
 * admission adds the member-data, match and held-sequence handlers. Room messages go only to
 * joined peers, meaning those holding member data. Match messages are checked by number,
 * acknowledged, emitted and placed in each other member's held queue. On TakeOver the constructor
 * announces this member as host. Each update then resends old queued messages, announces
 * departures and deals with dead links.
 */
#include "game/network/session/HostNetworkSession.h"

#include "Core/ByteReader.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/network/messages/AckMessage.h"
#include "game/network/messages/JoinRefusedMessage.h"
#include "game/network/messages/KickedMessage.h"
#include "game/network/messages/MatchStartMessage.h"
#include "game/network/messages/MemberDataResultMessage.h"
#include "game/network/messages/MemberJoinedMessage.h"
#include "game/network/messages/MemberLeftMessage.h"
#include "game/network/messages/NewHostMessage.h"
#include "game/network/messages/RoomFailedMessage.h"
#include "game/network/messages/RoomReopenedMessage.h"
#include "game/network/messages/RoomStateMessage.h"
#include "game/network/session/PeerConnection.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

HostNetworkSession::HostNetworkSession(Mode mode, SessionLobby& lobby, RoomEventRelay& roomEvents,
                                       const SharedPtr<RoomSessionData>& roomData, uint32_t outgoingSequence)
    : NetworkSession(lobby, roomEvents, roomData, outgoingSequence),
      m_entered(new LobbyMemberMethod<HostNetworkSession>(this, &HostNetworkSession::OnMemberEntered)),
      m_departed(new LobbyMemberMethod<HostNetworkSession>(this, &HostNetworkSession::OnMemberDeparted)),
      m_announced(mode == Mode::TakeOver)
{
    // A new room needs nothing more here; m_announced stays false, so the first update emits
    // RoomReady.
    if (mode != Mode::TakeOver)
        return;
    m_previousHost = roomData->hostId;
    if (const SharedPtr<NetworkPeer> previous = FindPeer(m_previousHost))
        m_previousHostSequence = previous->GetLastSequence();
    roomData->hostId = GetLocalId();
    const NewHostMessage announcement(GetLocalId());
    // Only peers holding member data get the announcement and the new handlers.
    for (const SharedPtr<NetworkPeer>& peer : roomData->peers)
    {
        if (!peer->HasMemberData())
            continue;
        ListenToMember(*peer);
        peer->GetRelay().Send(announcement);
        // Sent after the announcement, which makes the receiving client pause this peer, so these
        // wait in its connection until the lobby names this member owner. A member's own messages
        // are not sent back to it.
        for (const MatchMessage& message : roomData->recentMatchMessages)
        {
            if (message.GetSenderId() != peer->GetId())
                peer->GetRelay().Send(message);
        }
    }
}

HostNetworkSession::~HostNetworkSession() = default;

void HostNetworkSession::ConnectLobbyCallbacks()
{
    GetLobby().MemberEntered().Connect(m_entered);
    GetLobby().MemberDeparted().Connect(m_departed);
}

void HostNetworkSession::DisconnectLobbyCallbacks()
{
    GetLobby().MemberDeparted().Disconnect(m_departed);
    GetLobby().MemberEntered().Disconnect(m_entered);
}

void HostNetworkSession::SendMessage(OwnerPtr<NetworkMessage> message)
{
    // Unlike the client, the host keeps no copy: the message is dropped after sending, and peers
    // still joining are left out.
    for (const SharedPtr<NetworkPeer>& peer : GetRoomSessionData()->peers)
    {
        if (peer->HasMemberData())
            peer->GetRelay().Send(*message);
    }
}

void HostNetworkSession::StartMatch(const ByteVector& startBytes)
{
    // Numbers restart before MatchStartMessage goes out, and the room closes afterwards, so join
    // requests from then on are refused.
    ResetSequenceNumbers();
    SendMessage(MakeOwned<MatchStartMessage>(startBytes));
    SetRoomClosed(true);
}

void HostNetworkSession::ReopenRoom()
{
    SendMessage(MakeOwned<RoomReopenedMessage>());
    SetRoomClosed(false);
}

void HostNetworkSession::Kick(uint64_t memberId)
{
    const SharedPtr<NetworkPeer> peer = FindPeer(memberId);
    if (!peer)
        return;
    // Marked first so that Forward and AnswerDeadMembers skip the peer. Kick itself does not
    // remove the peer from the list.
    peer->SetKicked();
    peer->GetRelay().Send(KickedMessage());
}

void HostNetworkSession::SendTo(uint64_t memberId, const NetworkMessage& message)
{
    const SharedPtr<NetworkPeer> peer = FindPeer(memberId);
    if (peer)
        peer->GetRelay().Send(message);
}

void HostNetworkSession::PublishRoomData(const ByteVector& bytes)
{
    GetLobby().SetRoomData(bytes);
}

void HostNetworkSession::PublishSearchKeys(const Vector<LobbySearchKey>& keys)
{
    GetLobby().PublishSearchKeys(keys);
}

void HostNetworkSession::OnUpdate()
{
    // The first update of a new room only emits RoomReady; resends, departures and dead links wait
    // for the next one.
    if (!m_announced)
    {
        GetRoomEvents().EmitRoomReady(GetLocalId());
        m_announced = true;
        return;
    }
    // What this member sent as a client and its old host never acknowledged
    // goes to everyone now; those who had it drop it by its number.
    Vector<OwnerPtr<NetworkMessage>> resend = std::move(GetRoomSessionData()->resendQueue);
    // After a takeover this runs on each update, but only the first finds anything, because the
    // host's SendMessage adds nothing to the queue.
    GetRoomSessionData()->resendQueue.Clear();
    for (OwnerPtr<NetworkMessage>& message : resend)
        SendMessage(std::move(message));
    AnnounceDepartures();
    AnswerDeadMembers();
}

void HostNetworkSession::OnMemberEntered(const LobbyMember& member)
{
    // Skips this member itself and members that already have a peer, so a repeated entered
    // callback makes no second connection.
    if (member.isLocal || member.id == GetLocalId() || HasPeer(member.id))
        return;
    const SharedPtr<NetworkPeer> peer(
        CreatePeerConnection(GetRoomSessionData()->network, member.id, member.name).Detach());
    // A peer is heard only for join requests until it is admitted.
    GetListeners().Listen<JoinRequestMessage>(peer->GetRelay(), member.id, this,
                                              &HostNetworkSession::OnJoinRequest);
    AddPeer(peer);
}

void HostNetworkSession::OnMemberDeparted(const LobbyMember& member)
{
    AddPendingDeparture(member.id);
}

void HostNetworkSession::OnJoinRequest(uint64_t fromId, const JoinRequestMessage& message)
{
    if (message.GetMemberId() != fromId)
    {
        LogDropped("join request", fromId, "it names another member");
        return;
    }
    const SharedPtr<NetworkPeer> peer = FindPeer(fromId);
    if (!peer)
        return;
    // The room's handler may give the newcomer its seat's data while it admits
    // it, so whether this is the first request is known only before that.
    const bool firstRequest = !peer->HasMemberData();
    bool accepted = false;
    // A closed room refuses without asking the room's handler.
    if (!IsRoomClosed())
    {
        ByteReader data(message.GetMemberData());
        accepted = GetRoomEvents().EmitMemberJoined(fromId, message.GetName(), data);
    }
    // Acknowledged whatever the outcome, because the client keeps its join request in its resend
    // queue until acknowledged.
    peer->GetRelay().Send(AckMessage());
    if (!accepted)
    {
        peer->GetRelay().Send(JoinRefusedMessage());
        return;
    }
    // A repeated request from an admitted member skips ListenToMember, which would register its
    // handlers twice. It still gets a fresh room state below.
    if (firstRequest)
    {
        // Data the room's handler set while admitting is kept, not overwritten by the request's
        // bytes.
        if (!peer->HasMemberData())
            peer->SetMemberData(message.GetMemberData());
        ListenToMember(*peer);
    }
    Admit(*peer);
}

void HostNetworkSession::ListenToMember(NetworkPeer& peer)
{
    GetListeners().Listen<MemberDataMessage>(peer.GetRelay(), peer.GetId(), this,
                                             &HostNetworkSession::OnMemberData);
    GetListeners().Listen<MatchMessage>(peer.GetRelay(), peer.GetId(), this,
                                        &HostNetworkSession::OnMatchMessage);
    GetListeners().Listen<HeldSequenceMessage>(peer.GetRelay(), peer.GetId(), this,
                                               &HostNetworkSession::OnHeldSequence);
}

void HostNetworkSession::Admit(NetworkPeer& newcomer)
{
    const LobbyMember* const local = GetLobby().GetLocalMember();
    RoomStateMessage::MemberList members;
    // The host comes first in the list, then each joined peer including the newcomer, so the
    // newcomer learns its own data as the host stored it. RoomStateMessage keeps only the first
    // seven entries.
    members.PushBack(SharedPtr<SessionMemberData>(new SessionMemberData(
        GetLocalId(), local != nullptr ? local->name : WString(), GetRoomSessionData()->ownMemberData)));
    const MemberJoinedMessage joined(newcomer.GetId(), newcomer.GetName(), newcomer.GetMemberData());
    for (const SharedPtr<NetworkPeer>& peer : GetRoomSessionData()->peers)
    {
        if (!peer->HasMemberData())
            continue;
        members.PushBack(SharedPtr<SessionMemberData>(
            new SessionMemberData(peer->GetId(), peer->GetName(), peer->GetMemberData())));
        // Existing members hear about the newcomer, while the newcomer gets the room state
        // instead.
        if (peer.Get() != &newcomer)
            peer->GetRelay().Send(joined);
    }
    newcomer.GetRelay().Send(RoomStateMessage(GetRoomSessionData()->roomSettings, members));
}

void HostNetworkSession::OnMemberData(uint64_t fromId, const MemberDataMessage& message)
{
    const SharedPtr<NetworkPeer> peer = FindPeer(fromId);
    // Only a joined peer may send member data, and only its own.
    if (message.GetMemberId() != fromId || !peer || !peer->HasMemberData())
    {
        LogDropped("member data", fromId, "it names another member");
        return;
    }
    ByteReader data(message.GetMemberData());
    const bool accepted = GetRoomEvents().EmitMemberDataBytes(fromId, data);
    // Acknowledged even when refused; the result message goes only when the sender asked for it.
    peer->GetRelay().Send(AckMessage());
    if (message.GetWantsResult())
        peer->GetRelay().Send(MemberDataResultMessage(accepted));
    if (!accepted)
        return;
    // The data is stored and forwarded unchanged only after the room's handler accepts it.
    peer->SetMemberData(message.GetMemberData());
    for (const SharedPtr<NetworkPeer>& other : GetRoomSessionData()->peers)
    {
        if (other != peer && other->HasMemberData())
            other->GetRelay().Send(message);
    }
}

void HostNetworkSession::OnMatchMessage(uint64_t fromId, const MatchMessage& message)
{
    if (message.GetSenderId() != fromId)
    {
        LogDropped("match message", fromId, "it names another sender");
        return;
    }
    // A gap ends the session and an unknown sender is dropped unacknowledged. Accepted messages
    // and duplicates are both acknowledged.
    const SequenceVerdict verdict = CheckSequence(message);
    if (verdict == SequenceVerdict::Gap)
    {
        SetError(kErrorNetworkFailure);
        return;
    }
    if (verdict == SequenceVerdict::Unknown)
        return;
    SendTo(fromId, AckMessage());
    if (verdict == SequenceVerdict::Accepted)
    {
        EmitMatchMessage(message);
        RememberMatchMessage(message);
    }
    // A repeat is forwarded too: a member that missed it needs it, the others drop it.
    Forward(message);
}

void HostNetworkSession::OnHeldSequence(uint64_t fromId, const HeldSequenceMessage& message)
{
    // Only a report about the host this session took over from counts.
    if (m_previousHost == 0 || message.GetMemberId() != m_previousHost)
    {
        LogDropped("held sequence", fromId, "it names no host this one took over from");
        return;
    }
    // A member holding no more than this one was sent what it lacked with
    // the announcement.
    if (message.GetSequence() <= m_previousHostSequence)
        return;
    std::fprintf(stderr,
                 "network: member %" PRIu64 " holds match message %" PRIu32
                 " of the old host, this host only %" PRIu32 "; the room ends\n",
                 fromId, message.GetSequence(), m_previousHostSequence);
    FailRoom();
}

void HostNetworkSession::FailRoom()
{
    const RoomFailedMessage failed;
    for (const SharedPtr<NetworkPeer>& peer : GetRoomSessionData()->peers)
    {
        if (!peer->HasMemberData())
            continue;
        peer->GetRelay().Send(failed);
        // Flushed at once, so each failure leaves now instead of waiting for a later Update.
        peer->GetRelay().Flush();
    }
    SetError(kErrorNetworkFailure);
}

void HostNetworkSession::Forward(const MatchMessage& message)
{
    // Only members who have joined get a copy. A peer still joining is no
    // player of the running match (the room closes when a match starts), so
    // the match's messages mean nothing to it; and a held queue is emptied
    // without sending while its peer has not joined, so a copy held for it
    // would only count against its queue's limit.
    for (const SharedPtr<NetworkPeer>& peer : GetRoomSessionData()->peers)
    {
        if (peer->GetId() == message.GetSenderId() || !peer->HasMemberData() || peer->IsKicked())
            continue;
        // Hold returns false when the peer's held queue is full. The peer is then kicked, and the
        // kicked flag makes later forwards skip it.
        if (!peer->Hold(MakeOwned<MatchMessage>(message)))
        {
            std::fprintf(stderr, "network: member %" PRIu64 " fell too far behind; kicked\n", peer->GetId());
            Kick(peer->GetId());
        }
    }
}

void HostNetworkSession::AnnounceDepartures()
{
    // Moved out first, so departures queued while the events run wait for the next update instead
    // of changing the list being walked.
    Vector<uint64_t> departures = std::move(GetRoomSessionData()->pendingDepartures);
    GetRoomSessionData()->pendingDepartures.Clear();
    for (const uint64_t memberId : departures)
    {
        GetRoomEvents().EmitMemberLeft(memberId);
        const SharedPtr<NetworkPeer> peer = FindPeer(memberId);
        // Only a member that had joined is announced to the room; a peer still joining leaves
        // quietly.
        if (peer && peer->HasMemberData())
            SendMessage(MakeOwned<MemberLeftMessage>(memberId));
        // The departing member, still listed, hears it too: its queue leaves
        // before the link closes, which waits a short while for the acknowledgements.
        if (peer)
            peer->GetRelay().Flush();
        // The peer is dropped after the flush, so the MemberLeftMessage above was already written
        // to its link.
        RemovePeer(memberId);
    }
}

void HostNetworkSession::AnswerDeadMembers()
{
    // When the lobby's store cannot be reached, the lobby's departure callback does not fire, so
    // dead members are queued for departure here instead.
    const bool lobbyHearsDepartures = GetLobby().IsStoreReachable();
    for (const SharedPtr<NetworkPeer>& peer : GetRoomSessionData()->peers)
    {
        // Acts only on joined peers whose link has died; peers still joining are left alone.
        if (!peer->HasMemberData() || peer->GetRelay().IsAlive())
            continue;
        // Kick runs once per peer, because the kicked flag skips it on later updates.
        if (!peer->IsKicked())
            Kick(peer->GetId());
        if (!lobbyHearsDepartures)
            AddPendingDeparture(peer->GetId());
    }
}
