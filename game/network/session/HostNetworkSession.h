#pragma once

#include "Core/ByteVector.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/network/messages/JoinRequestMessage.h"
#include "game/network/messages/MatchMessage.h"
#include "game/network/messages/MemberDataMessage.h"
#include "game/network/session/LobbyMemberListener.h"
#include "game/network/session/NetworkSession.h"

// HostNetworkSession: the session of the lobby's owner. It admits or refuses
// members who ask to join, gives a newcomer the room state and tells the
// others, acknowledges and forwards the members' data and match messages,
// announces departures, kicks members whose connection died, and closes the
// room at the match start. Made for a new room, or to take over a running
// match whose host left.
class HostNetworkSession : public NetworkSession
{
public:
    enum class Mode
    {
        NewRoom,
        TakeOver,
    };

    // Taking over, every joined member is told the new host and sent again
    // the match messages this member last accepted, which the old host may
    // not have forwarded before it left.
    HostNetworkSession(Mode mode, SessionLobby& lobby, RoomEventRelay& roomEvents,
                       const SharedPtr<RoomSessionData>& roomData, uint32_t outgoingSequence);
    ~HostNetworkSession() override;

    void ConnectLobbyCallbacks() override;
    void DisconnectLobbyCallbacks() override;
    void SendMessage(OwnerPtr<NetworkMessage> message) override;

    // Numbers from 1 again, sends every joined member the start, then closes the room.
    void StartMatch(const ByteVector& startBytes);
    void ReopenRoom();
    void Kick(uint64_t memberId);
    // Writes a message to one member.
    void SendTo(uint64_t memberId, const NetworkMessage& message);
    void PublishRoomData(const ByteVector& bytes);
    void PublishSearchKeys(const Vector<LobbySearchKey>& keys);

private:
    void OnUpdate() override;
    void OnMemberEntered(const LobbyMember& member);
    void OnMemberDeparted(const LobbyMember& member);
    void OnJoinRequest(uint64_t fromId, const JoinRequestMessage& message);
    void OnMemberData(uint64_t fromId, const MemberDataMessage& message);
    void OnMatchMessage(uint64_t fromId, const MatchMessage& message);

    void ListenToMember(NetworkPeer& peer);
    void Admit(NetworkPeer& newcomer);
    // Forwards a copy to every joined member but the originator.
    void Forward(const MatchMessage& message);
    void AnnounceDepartures();
    void KickDeadMembers();

    SharedPtr<LobbyMemberListener> m_entered;
    SharedPtr<LobbyMemberListener> m_departed;
    bool m_announced;
};
