#pragma once

#include "Core/ByteVector.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/network/messages/HeldSequenceMessage.h"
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
    // not have forwarded before it left. Each member answers with the last
    // number it holds from the old host: one that holds more has messages
    // this member can never get, and the room ends for everyone rather than
    // play on with two boards.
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
    void OnHeldSequence(uint64_t fromId, const HeldSequenceMessage& message);

    void ListenToMember(NetworkPeer& peer);
    void Admit(NetworkPeer& newcomer);
    // Forwards a copy to every joined member but the originator.
    void Forward(const MatchMessage& message);
    void AnnounceDepartures();
    // A member whose link died is kicked; while the lobby's store cannot be
    // reached, and so would never report it gone, it is taken as departed.
    void AnswerDeadMembers();
    // Tells every member the room failed and fails this session too.
    void FailRoom();

    SharedPtr<LobbyMemberListener> m_entered;
    SharedPtr<LobbyMemberListener> m_departed;
    bool m_announced;
    // Taking over: the host that left and the last number this member held from it.
    uint64_t m_previousHost = 0;
    uint32_t m_previousHostSequence = 0;
};
