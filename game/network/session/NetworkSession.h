#pragma once

#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/network/connection/NetworkStatistic.h"
#include "game/network/messages/MatchMessage.h"
#include "game/network/messages/NetworkMessage.h"
#include "game/network/session/NetworkPeer.h"
#include "game/network/session/PeerListeners.h"
#include "game/network/session/RoomSessionData.h"
#include "game/network/session/SessionLobby.h"

#include <cstdint>

class RoomEventRelay;

// NetworkSession: the peer-to-peer side of one game room while the player is
// in it. Every other member is a NetworkPeer with its own connection stack
// and relay; the room is a star for traffic (clients send only to the host,
// which acknowledges and forwards) and a mesh for connections, so that a
// client can take over when the host leaves a running match. The lobby layer
// calls Update once per frame until an error is set; the error code is the
// reason it leaves the room with.
//
// Whatever a message claims about who sent it is checked against the member
// whose relay brought it: a member's connection is the proof of its id.
class NetworkSession
{
public:
    // Error codes, each also the reason for leaving the room.
    enum Error : int32_t
    {
        kErrorLeft = 1,           // the player leaves the room
        kErrorJoinRefused = 2,    // the host refused the join
        kErrorKicked = 3,         // the host kicked this member
        kErrorNetworkFailure = 4, // a match message out of order, or the host's connection died
        kErrorRoomClosed = 5,     // the owner left before the match
    };

    NetworkSession(SessionLobby& lobby, RoomEventRelay& roomEvents,
                   const SharedPtr<RoomSessionData>& roomData, uint32_t outgoingSequence);
    virtual ~NetworkSession();
    NetworkSession(const NetworkSession&) = delete;
    NetworkSession& operator=(const NetworkSession&) = delete;

    virtual void ConnectLobbyCallbacks() = 0;
    virtual void DisconnectLobbyCallbacks() = 0;
    // A host writes the message to every joined peer; a client to its host,
    // keeping it until the host acknowledges it.
    virtual void SendMessage(OwnerPtr<NetworkMessage> message) = 0;

    // The per-frame step: departed peers go, every peer still in the lobby is
    // given its held messages and dispatches one received message, then the
    // host's or client's own step.
    void Update();

    // Numbers a match message of this member with its next sequence number and
    // sends it.
    void SendMatchMessage(uint32_t kind, const ByteVector& payload);

    void SetError(int32_t code);
    bool HasError() const { return m_hasError; }
    int32_t GetError() const { return m_error; }

    SessionLobby& GetLobby() const { return m_lobby; }
    RoomEventRelay& GetRoomEvents() const { return m_roomEvents; }
    const SharedPtr<RoomSessionData>& GetRoomSessionData() const { return m_roomData; }
    uint32_t GetOutgoingSequence() const { return m_outgoingSequence; }
    // This machine's member id; 0 before the lobby knows it.
    uint64_t GetLocalId() const;

    bool IsRoomClosed() const { return m_roomData->closed; }
    void SetRoomClosed(bool closed) { m_roomData->closed = closed; }
    void SetRoomSettingsBytes(const ByteVector& bytes) { m_roomData->roomSettings = bytes; }
    void SetOwnMemberData(const ByteVector& bytes);
    // The local member's id sets the own member data, any other the peer's.
    void SetMemberData(uint64_t memberId, const ByteVector& bytes);

    bool HasPeer(uint64_t memberId) const { return !FindPeer(memberId).IsNull(); }
    // The first peer with that id, or null.
    SharedPtr<NetworkPeer> FindPeer(uint64_t memberId) const;
    void AddPeer(const SharedPtr<NetworkPeer>& peer) { m_roomData->peers.PushBack(peer); }
    // Erases the first peer with that id, keeping the order of the others.
    void RemovePeer(uint64_t memberId);
    // The peer goes at the start of the next Update.
    void QueueDeparture(uint64_t memberId) { m_departed.PushBack(memberId); }
    // A member the lobby reports gone waits for a host to announce it; the
    // local member and members without a peer are skipped, each id kept once.
    void AddPendingDeparture(uint64_t memberId);
    // At the match start every member numbers its match messages from 1 again.
    void ResetSequenceNumbers();
    void CollectStatistics(NetworkStatisticList& list);

protected:
    virtual void OnUpdate() = 0;

    enum class SequenceVerdict
    {
        Accepted,  // the next number of its sender
        Duplicate, // at or below the last accepted: already seen
        Gap,       // past the next number: something was lost
        Unknown,   // its sender is no peer of this session
    };
    // Checks a match message's number against the last accepted from its
    // originator; an accepted message becomes the originator's last.
    SequenceVerdict CheckSequence(const MatchMessage& message);
    // Keeps a match message for a new host to send again.
    void RememberMatchMessage(const MatchMessage& message);
    void EmitMatchMessage(const MatchMessage& message);

    PeerListeners& GetListeners() { return m_listeners; }
    // A message that fails the sender checks is dropped; the log says why.
    static void LogDropped(const char* what, uint64_t fromId, const char* reason);

private:
    SessionLobby& m_lobby;
    RoomEventRelay& m_roomEvents;
    SharedPtr<RoomSessionData> m_roomData;
    Vector<uint64_t> m_departed;
    uint32_t m_outgoingSequence;
    bool m_hasError = false;
    int32_t m_error = 0;
    PeerListeners m_listeners;
};
