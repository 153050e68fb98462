#pragma once

#include "Core/BitStream.h"
#include "Core/List.h"
#include "Core/SharedPtr.h"
#include "game/network/connection/DatagramConnection.h"
#include "game/network/dispatch/MessageRegistry.h"

#include <cstdint>

// MessageDispatcher: the message end of the connection stack to one member.
// Messages are encoded when sent and queued; each Update receives and
// dispatches at most one datagram, then sends every queued body, one datagram
// each, in the order they were sent.
class MessageDispatcher
{
public:
    explicit MessageDispatcher(const SharedPtr<DatagramConnection>& connection);
    virtual ~MessageDispatcher() = default;
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;

    void Register(uint64_t typeKey, OwnerPtr<MessageFactory> factory, OwnerPtr<MessageHandler> handler);
    // Encodes the message now; the caller keeps it.
    void Send(const NetworkMessage& message);
    void Update();
    // Sends every queued body now, without receiving.
    void Flush();

    bool IsAlive() const { return m_connection->IsAlive(); }
    void AddStatistics(NetworkStatisticList& list) { m_connection->AddStatistics(list); }

    const MessageRegistry& GetRegistry() const { return m_registry; }
    // Received datagrams that held no readable message (unknown index, fields
    // past the end) and were dropped.
    uint32_t GetDroppedCount() const { return m_droppedCount; }

private:
    void DispatchDatagram(const DatagramPacket& packet);

    SharedPtr<DatagramConnection> m_connection;
    MessageRegistry m_registry;
    List<BitStream> m_outgoing;
    uint32_t m_droppedCount = 0;
};
