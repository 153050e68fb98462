/*
 * Runs the side of a member joining a room. The first update turns the lobby's owner into the host
 * peer and sends a join request. After that, the host's relay drives the handlers, and each
 * accepts a room message only from the current host. Everything sent goes through SendMessage into
 * the shared resend queue, and each acknowledgement drops the oldest entry. A NewHost announcement
 * parks its sender in m_pendingHost. FollowPendingHost promotes that member once the lobby names
 * it owner, then sends the queue to it again.
 */
#include "game/network/session/ClientNetworkSession.h"

#include "Core/ByteReader.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/network/messages/HeldSequenceMessage.h"
#include "game/network/messages/JoinRequestMessage.h"
#include "game/network/session/PeerConnection.h"

#include <cstdio>
#include <utility>

namespace
{
// The session error the room's listeners hear when the host refused this member's data.
constexpr uint32_t kMemberDataRefused = 9;
} // namespace

// Passes 0 to the base session as its outgoing sequence. The departure listener is built once here
// and is only connected or disconnected by the lobby callbacks.
ClientNetworkSession::ClientNetworkSession(SessionLobby& lobby, RoomEventRelay& roomEvents,
                                           const SharedPtr<RoomSessionData>& roomData,
                                           const ByteVector& ownMemberData)
    : NetworkSession(lobby, roomEvents, roomData, 0), m_ownMemberBytes(ownMemberData),
      m_departed(new LobbyMemberMethod<ClientNetworkSession>(this, &ClientNetworkSession::OnMemberDeparted))
{
}

ClientNetworkSession::~ClientNetworkSession() = default;

void ClientNetworkSession::ConnectLobbyCallbacks()
{
    GetLobby().MemberDeparted().Connect(m_departed);
}

void ClientNetworkSession::DisconnectLobbyCallbacks()
{
    GetLobby().MemberDeparted().Disconnect(m_departed);
}

void ClientNetworkSession::SendMessage(OwnerPtr<NetworkMessage> message)
{
    // Before the first update there is no host, so the message is dropped and never reaches the
    // resend queue.
    if (!m_host)
        return;
    m_host->GetRelay().Send(*message);
    // The message is sent first, then kept. The queue entry is what a new host is sent again and
    // what each AckMessage removes from the front.
    GetRoomSessionData()->resendQueue.PushBack(std::move(message));
}

void ClientNetworkSession::OnUpdate()
{
    // This branch builds the host peer only if the lobby has both an owner and a local member. If
    // either is missing, the error is raised and m_joinState stays 0.
    if (m_joinState == 0)
    {
        const LobbyMember* const owner = GetLobby().GetOwner();
        const LobbyMember* const local = GetLobby().GetLocalMember();
        if (owner == nullptr || local == nullptr)
        {
            SetError(kErrorNetworkFailure);
            return;
        }
        m_host = MakePeer(owner->id, owner->name);
        GetRoomSessionData()->hostId = m_host->GetId();
        ListenToHost(*m_host);
        AddPeer(m_host);
        // The join request goes through SendMessage, so it is also queued and counts against
        // kMaxUnacknowledged until the host acknowledges it.
        SendMessage(MakeOwned<JoinRequestMessage>(local->id, local->name, m_ownMemberBytes));
        m_joinState = 1;
    }
    if (m_pendingHost)
        FollowPendingHost();
    // From here on m_host is set, because state 0 either created it or returned.
    if (!m_host->GetRelay().IsAlive())
        SetError(kErrorNetworkFailure);
    // With kMaxUnacknowledged at 1024, the 1025th unacknowledged message ends the session.
    if (GetRoomSessionData()->resendQueue.Size() > kMaxUnacknowledged)
    {
        std::fprintf(stderr, "network: the host acknowledged none of %zu messages; leaving\n",
                     GetRoomSessionData()->resendQueue.Size());
        SetError(kErrorNetworkFailure);
    }
}

SharedPtr<NetworkPeer> ClientNetworkSession::MakePeer(uint64_t memberId, const WString& name)
{
    // Wrapped in a shared pointer so that m_host, m_pendingHost and the peer list can share one
    // connection.
    return SharedPtr<NetworkPeer>(
        CreatePeerConnection(GetRoomSessionData()->network, memberId, name).Detach());
}

void ClientNetworkSession::ListenToHost(NetworkPeer& host)
{
    MessageRelay& relay = host.GetRelay();
    const uint64_t id = host.GetId();
    PeerListeners& listeners = GetListeners();
    // These are registered again for each new host in FollowPendingHost. Every handler still
    // checks the sender with FromHost, so listeners left on an earlier host's relay no longer get
    // through.
    listeners.Listen<RoomStateMessage>(relay, id, this, &ClientNetworkSession::OnRoomState);
    listeners.Listen<JoinRefusedMessage>(relay, id, this, &ClientNetworkSession::OnJoinRefused);
    listeners.Listen<MemberJoinedMessage>(relay, id, this, &ClientNetworkSession::OnMemberJoined);
    listeners.Listen<MemberLeftMessage>(relay, id, this, &ClientNetworkSession::OnMemberLeft);
    listeners.Listen<MemberDataResultMessage>(relay, id, this, &ClientNetworkSession::OnMemberDataResult);
    listeners.Listen<RoomSettingsMessage>(relay, id, this, &ClientNetworkSession::OnRoomSettings);
    listeners.Listen<MatchStartMessage>(relay, id, this, &ClientNetworkSession::OnMatchStart);
    listeners.Listen<RoomReopenedMessage>(relay, id, this, &ClientNetworkSession::OnRoomReopened);
    listeners.Listen<KickedMessage>(relay, id, this, &ClientNetworkSession::OnKicked);
    listeners.Listen<MemberDataMessage>(relay, id, this, &ClientNetworkSession::OnMemberData);
    listeners.Listen<MatchMessage>(relay, id, this, &ClientNetworkSession::OnMatchMessage);
    listeners.Listen<AckMessage>(relay, id, this, &ClientNetworkSession::OnAck);
    listeners.Listen<RoomFailedMessage>(relay, id, this, &ClientNetworkSession::OnRoomFailed);
}

// Returns true only when fromId is the current host's id; anything else is logged and dropped,
// including everything while m_host is null.
bool ClientNetworkSession::FromHost(uint64_t fromId, const char* what) const
{
    if (m_host && m_host->GetId() == fromId)
        return true;
    LogDropped(what, fromId, "only the host speaks for the room");
    return false;
}

void ClientNetworkSession::OnMemberDeparted(const LobbyMember& member)
{
    AddPendingDeparture(member.id);
}

void ClientNetworkSession::OnRoomState(uint64_t fromId, const RoomStateMessage& message)
{
    if (!FromHost(fromId, "room state"))
        return;
    SetRoomSettingsBytes(message.GetRoomSettings());
    Vector<RoomStateMember> members;
    for (const SharedPtr<SessionMemberData>& entry : message.GetMembers())
        members.PushBack(RoomStateMember{entry->GetMemberId(), entry->GetData()});
    // The joined event gets the full member list, the host's own entry included, before any peer
    // exists for the other members.
    ByteReader settings(message.GetRoomSettings());
    GetRoomEvents().EmitJoined(settings, GetLocalId(), members);
    for (const SharedPtr<SessionMemberData>& entry : message.GetMembers())
    {
        const uint64_t id = entry->GetMemberId();
        // Entries split three ways. This member's own entry updates its data as the host holds it,
        // and the host's entry fills the host peer. Each other unknown member becomes a new peer,
        // whose name is empty because room state carries no names.
        if (id == GetLocalId())
            SetOwnMemberData(entry->GetData());
        else if (id == m_host->GetId())
            m_host->SetMemberData(entry->GetData());
        else if (!HasPeer(id))
        {
            const SharedPtr<NetworkPeer> peer = MakePeer(id, entry->GetName());
            peer->SetMemberData(entry->GetData());
            // Only NewHostMessage is heard on these peers, since any of them may later announce
            // itself as the new host.
            GetListeners().Listen<NewHostMessage>(peer->GetRelay(), id, this,
                                                  &ClientNetworkSession::OnNewHost);
            AddPeer(peer);
        }
    }
    // Set after the loop, so GetJoinState reports 2 only once the room has been mirrored.
    m_joinState = 2;
}

void ClientNetworkSession::OnJoinRefused(uint64_t fromId, const JoinRefusedMessage&)
{
    if (FromHost(fromId, "join refusal"))
        SetError(kErrorJoinRefused);
}

void ClientNetworkSession::OnMemberJoined(uint64_t fromId, const MemberJoinedMessage& message)
{
    if (!FromHost(fromId, "member joined"))
        return;
    const uint64_t id = message.GetMemberId();
    // A message announcing this member itself is ignored. For a member already known, only its
    // data is refreshed, and the joined event fires either way.
    if (id == GetLocalId())
        return;
    if (HasPeer(id))
        FindPeer(id)->SetMemberData(message.GetMemberData());
    else
    {
        const SharedPtr<NetworkPeer> peer = MakePeer(id, message.GetName());
        peer->SetMemberData(message.GetMemberData());
        GetListeners().Listen<NewHostMessage>(peer->GetRelay(), id, this, &ClientNetworkSession::OnNewHost);
        AddPeer(peer);
    }
    ByteReader data(message.GetMemberData());
    GetRoomEvents().EmitMemberJoined(id, message.GetName(), data);
}

void ClientNetworkSession::OnMemberLeft(uint64_t fromId, const MemberLeftMessage& message)
{
    if (!FromHost(fromId, "member left"))
        return;
    const uint64_t id = message.GetMemberId();
    GetRoomEvents().EmitMemberLeft(id);
    // Neither the host nor this member is queued as a departure here. The loop below removes only
    // the first matching id that OnMemberDeparted put in pendingDepartures.
    if (id != m_host->GetId() && id != GetLocalId())
        QueueDeparture(id);
    Vector<uint64_t>& pending = GetRoomSessionData()->pendingDepartures;
    for (size_t i = 0; i < pending.Size(); ++i)
    {
        if (pending[i] == id)
        {
            pending.EraseAt(i);
            break;
        }
    }
}

void ClientNetworkSession::OnMemberDataResult(uint64_t fromId, const MemberDataResultMessage& message)
{
    if (!FromHost(fromId, "member data result"))
        return;
    // The flag tells whether the host took this member's data; a refusal reaches the room's
    // listeners as kMemberDataRefused.
    if (message.GetAccepted())
        GetRoomEvents().EmitHandshakeDone();
    else
        GetRoomEvents().EmitError(kMemberDataRefused);
}

void ClientNetworkSession::OnRoomSettings(uint64_t fromId, const RoomSettingsMessage& message)
{
    if (!FromHost(fromId, "room settings"))
        return;
    SetRoomSettingsBytes(message.GetRoomSettings());
    ByteReader settings(message.GetRoomSettings());
    GetRoomEvents().EmitRoomHeaderData(settings);
}

void ClientNetworkSession::OnMatchStart(uint64_t fromId, const MatchStartMessage& message)
{
    if (!FromHost(fromId, "match start"))
        return;
    // Numbering restarts with each match, as the host's StartMatch does, and the room is marked
    // closed.
    ResetSequenceNumbers();
    SetRoomClosed(true);
    ByteReader start(message.GetStartData());
    GetRoomEvents().EmitStartMessage(start);
}

void ClientNetworkSession::OnRoomReopened(uint64_t fromId, const RoomReopenedMessage&)
{
    if (FromHost(fromId, "room reopened"))
        SetRoomClosed(false);
}

void ClientNetworkSession::OnKicked(uint64_t fromId, const KickedMessage&)
{
    if (FromHost(fromId, "kick"))
        SetError(kErrorKicked);
}

void ClientNetworkSession::OnMemberData(uint64_t fromId, const MemberDataMessage& message)
{
    if (!FromHost(fromId, "member data"))
        return;
    ByteReader data(message.GetMemberData());
    GetRoomEvents().EmitMemberDataBytes(message.GetMemberId(), data);
}

void ClientNetworkSession::OnMatchMessage(uint64_t fromId, const MatchMessage& message)
{
    if (!FromHost(fromId, "match message"))
        return;
    if (message.GetSenderId() == GetLocalId())
        return; // this member's own message, sent again by a new host
    // An accepted message is stored, then emitted. A duplicate is dropped silently, and a gap
    // means a message went missing, which ends the session.
    switch (CheckSequence(message))
    {
    case SequenceVerdict::Accepted:
        RememberMatchMessage(message);
        EmitMatchMessage(message);
        break;
    case SequenceVerdict::Gap:
        SetError(kErrorNetworkFailure);
        break;
    case SequenceVerdict::Duplicate:
        break;
    case SequenceVerdict::Unknown:
        LogDropped("match message", fromId, "its sender is no member of the room");
        break;
    }
}

void ClientNetworkSession::OnAck(uint64_t fromId, const AckMessage&)
{
    if (!FromHost(fromId, "acknowledgement"))
        return;
    // Each acknowledgement releases the oldest kept message, so acknowledgements are matched to
    // messages by order alone. One arriving on an empty queue is ignored.
    Vector<OwnerPtr<NetworkMessage>>& queue = GetRoomSessionData()->resendQueue;
    if (!queue.IsEmpty())
        queue.EraseAt(0);
}

void ClientNetworkSession::OnNewHost(uint64_t fromId, const NewHostMessage& message)
{
    const SharedPtr<NetworkPeer> peer = FindPeer(fromId);
    // Accepted only when the member names itself, is a known peer and is not already the host.
    if (message.GetMemberId() != fromId || !peer || peer == m_host)
    {
        LogDropped("new host", fromId, "it names another member");
        return;
    }
    // What the member sends next waits in its connection until it is the host.
    m_pendingHost = peer;
    // Any earlier pending host is replaced, and the wait restarts at 0.
    m_pendingFrames = 0;
    peer->SetPaused(true);
}

void ClientNetworkSession::OnRoomFailed(uint64_t fromId, const RoomFailedMessage&)
{
    if (FromHost(fromId, "room failure"))
        SetError(kErrorNetworkFailure);
}

void ClientNetworkSession::FollowPendingHost()
{
    const LobbyMember* const owner = GetLobby().GetOwner();
    // Counts calls while the lobby has not named the pending member owner. With kOwnerWaitFrames
    // at 600, calls 1 to 599 keep waiting. The 600th unpauses the peer and gives up, leaving
    // m_host unchanged.
    if (owner == nullptr || owner->id != m_pendingHost->GetId())
    {
        if (++m_pendingFrames < kOwnerWaitFrames)
            return;
        LogDropped("new host", m_pendingHost->GetId(), "the lobby never named it owner");
        m_pendingHost->SetPaused(false);
        m_pendingHost = SharedPtr<NetworkPeer>();
        return;
    }
    // previous keeps the old host alive for the HeldSequenceMessage below.
    const SharedPtr<NetworkPeer> previous = m_host;
    m_host = m_pendingHost;
    m_pendingHost = SharedPtr<NetworkPeer>();
    GetRoomSessionData()->hostId = m_host->GetId();
    m_host->SetPaused(false);
    ListenToHost(*m_host);
    // The new host learns how far this member got with the old host's own
    // messages; it takes no acknowledgement.
    m_host->GetRelay().Send(HeldSequenceMessage(previous->GetId(), previous->GetLastSequence()));
    // The queue is rebuilt before it is replayed, so the re-added messages go out ahead of those
    // still unacknowledged.
    QueueAcknowledgedAgain();
    for (const OwnerPtr<NetworkMessage>& message : GetRoomSessionData()->resendQueue)
        m_host->GetRelay().Send(*message);
}

void ClientNetworkSession::QueueAcknowledgedAgain()
{
    RoomSessionData& room = *GetRoomSessionData();
    // Counts only the match messages in the queue; other kinds of queued message do not shift the
    // split below.
    size_t unacknowledged = 0;
    for (const OwnerPtr<NetworkMessage>& message : room.resendQueue)
    {
        if (message->GetTypeKey() == MatchMessage::TypeKey())
            ++unacknowledged;
    }
    // This member's own match messages among the recent ones, oldest first;
    // the last of them are those still in the queue.
    Vector<const MatchMessage*> own;
    for (const MatchMessage& message : room.recentMatchMessages)
    {
        if (message.GetSenderId() == GetLocalId())
            own.PushBack(&message);
    }
    // Example: five own messages among the recent ones and two queued match messages give three
    // copies, own[0] to own[2]. With one own message and two queued, the subtraction would
    // underflow, so nothing is copied.
    const size_t acknowledged = own.Size() > unacknowledged ? own.Size() - unacknowledged : 0;
    Vector<OwnerPtr<NetworkMessage>> queue;
    // These are copies, since recentMatchMessages keeps its own. The moved queue entries follow
    // them in their old order.
    for (size_t i = 0; i < acknowledged; ++i)
        queue.PushBack(MakeOwned<MatchMessage>(*own[i]));
    for (OwnerPtr<NetworkMessage>& message : room.resendQueue)
        queue.PushBack(std::move(message));
    room.resendQueue = std::move(queue);
}
