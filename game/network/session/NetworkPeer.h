#pragma once

#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "game/network/messages/NetworkMessage.h"
#include "game/network/relay/MessageRelay.h"

#include <cstdint>

// NetworkPeer: one other member of the room as a session knows it: its id and
// name, the relay (and under it the connection stack) to it, its member data
// once it has joined, the messages the host still has to forward to it, and
// the number of the last match message accepted from it.
class NetworkPeer
{
public:
    // The most messages a peer may have waiting to be forwarded; past it the
    // member cannot keep up and is dropped from the room.
    static constexpr size_t kMaxHeld = 512;

    NetworkPeer(uint64_t memberId, const WString& name, OwnerPtr<MessageRelay> relay);
    NetworkPeer(const NetworkPeer&) = delete;
    NetworkPeer& operator=(const NetworkPeer&) = delete;

    uint64_t GetId() const { return m_id; }
    const WString& GetName() const { return m_name; }
    MessageRelay& GetRelay() { return *m_relay; }

    // A peer has joined exactly when it has member data.
    bool HasMemberData() const { return m_joined; }
    const ByteVector& GetMemberData() const { return m_memberData; }
    void SetMemberData(const ByteVector& data);

    bool IsKicked() const { return m_kicked; }
    void SetKicked() { m_kicked = true; }
    uint32_t GetLastSequence() const { return m_lastSequence; }
    void SetLastSequence(uint32_t sequence) { m_lastSequence = sequence; }

    // While paused the relay is not serviced: what the member sends waits in
    // the connection until the session is ready to hear it.
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

    // Keeps a message to forward once the member has joined; false (and the
    // queue emptied) when the queue is full.
    bool Hold(OwnerPtr<NetworkMessage> message);
    size_t GetHeldCount() const { return m_held.Size(); }
    // A joined peer's held messages go to its relay, oldest first; then the
    // relay dispatches at most one received message and sends what is queued.
    void DeliverHeld();
    // A joined peer's held messages and everything its relay has queued are
    // sent, nothing is received: the last word before the link closes.
    void FlushQueued();

private:
    uint64_t m_id;
    WString m_name;
    OwnerPtr<MessageRelay> m_relay;
    ByteVector m_memberData;
    bool m_joined = false;
    bool m_kicked = false;
    bool m_paused = false;
    uint32_t m_lastSequence = 0;
    Vector<OwnerPtr<NetworkMessage>> m_held;
};
