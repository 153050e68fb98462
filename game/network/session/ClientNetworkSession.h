#pragma once

#include "Core/ByteVector.h"
#include "Core/SharedPtr.h"
#include "game/network/messages/AckMessage.h"
#include "game/network/messages/JoinRefusedMessage.h"
#include "game/network/messages/KickedMessage.h"
#include "game/network/messages/MatchMessage.h"
#include "game/network/messages/MatchStartMessage.h"
#include "game/network/messages/MemberDataMessage.h"
#include "game/network/messages/MemberDataResultMessage.h"
#include "game/network/messages/MemberJoinedMessage.h"
#include "game/network/messages/MemberLeftMessage.h"
#include "game/network/messages/NewHostMessage.h"
#include "game/network/messages/RoomFailedMessage.h"
#include "game/network/messages/RoomReopenedMessage.h"
#include "game/network/messages/RoomSettingsMessage.h"
#include "game/network/messages/RoomStateMessage.h"
#include "game/network/session/LobbyMemberListener.h"
#include "game/network/session/NetworkSession.h"

// ClientNetworkSession: the session of a member who joined somebody else's
// room. It asks the lobby's owner to let it in, mirrors the room the host
// describes (connecting to every other member too), passes the room's events
// on, checks the numbering of match messages per originator, and keeps what
// it sent until the host acknowledges it, so that a new host can be sent it
// again when the owner leaves a running match.
//
// Only the current host's relay carries room messages; a member announcing
// itself as the new host counts once the lobby names it owner.
class ClientNetworkSession : public NetworkSession
{
public:
    // The most unacknowledged messages kept; past it the host is taken as gone.
    static constexpr size_t kMaxUnacknowledged = 1024;
    // Frames a new host's announcement waits for the lobby to name it owner.
    static constexpr uint32_t kOwnerWaitFrames = 600;

    ClientNetworkSession(SessionLobby& lobby, RoomEventRelay& roomEvents,
                         const SharedPtr<RoomSessionData>& roomData, const ByteVector& ownMemberData);
    ~ClientNetworkSession() override;

    void ConnectLobbyCallbacks() override;
    void DisconnectLobbyCallbacks() override;
    // Writes the message to the host and keeps it until acknowledged.
    void SendMessage(OwnerPtr<NetworkMessage> message) override;

    // The current host; null before the first Update.
    const SharedPtr<NetworkPeer>& GetHost() const { return m_host; }
    // 0 not connected, 1 join request sent, 2 room state received.
    int32_t GetJoinState() const { return m_joinState; }

private:
    void OnUpdate() override;
    void OnMemberDeparted(const LobbyMember& member);
    void ListenToHost(NetworkPeer& host);
    SharedPtr<NetworkPeer> MakePeer(uint64_t memberId, const WString& name);
    bool FromHost(uint64_t fromId, const char* what) const;
    void FollowPendingHost();
    // The old host may have acknowledged this member's last match messages
    // and left before forwarding them, so the new host may never have had
    // them: the recent ones go back into the resend queue ahead of what is
    // unacknowledged, each awaiting its own acknowledgement. The new host
    // drops by number what it already has.
    void QueueAcknowledgedAgain();

    void OnRoomState(uint64_t fromId, const RoomStateMessage& message);
    void OnJoinRefused(uint64_t fromId, const JoinRefusedMessage& message);
    void OnMemberJoined(uint64_t fromId, const MemberJoinedMessage& message);
    void OnMemberLeft(uint64_t fromId, const MemberLeftMessage& message);
    void OnMemberDataResult(uint64_t fromId, const MemberDataResultMessage& message);
    void OnRoomSettings(uint64_t fromId, const RoomSettingsMessage& message);
    void OnMatchStart(uint64_t fromId, const MatchStartMessage& message);
    void OnRoomReopened(uint64_t fromId, const RoomReopenedMessage& message);
    void OnKicked(uint64_t fromId, const KickedMessage& message);
    void OnMemberData(uint64_t fromId, const MemberDataMessage& message);
    void OnMatchMessage(uint64_t fromId, const MatchMessage& message);
    void OnAck(uint64_t fromId, const AckMessage& message);
    void OnNewHost(uint64_t fromId, const NewHostMessage& message);
    void OnRoomFailed(uint64_t fromId, const RoomFailedMessage& message);

    int32_t m_joinState = 0;
    ByteVector m_ownMemberBytes;
    SharedPtr<LobbyMemberListener> m_departed;
    SharedPtr<NetworkPeer> m_host;
    // A member that announced itself as the new host before the lobby named
    // it owner, and the frames it has waited.
    SharedPtr<NetworkPeer> m_pendingHost;
    uint32_t m_pendingFrames = 0;
};
