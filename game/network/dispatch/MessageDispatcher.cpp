/*
 * Joins a MessageRegistry to one shared DatagramConnection. Send encodes a message into a body and
 * queues it. Update reads at most one datagram, decodes and dispatches it, then drains the queue
 * onto the connection. Datagrams that fail to decode only raise the dropped count.
 */
#include "game/network/dispatch/MessageDispatcher.h"

#include <utility>

MessageDispatcher::MessageDispatcher(const SharedPtr<DatagramConnection>& connection)
    : m_connection(connection)
{
}

void MessageDispatcher::Register(uint64_t typeKey, OwnerPtr<MessageFactory> factory,
                                 OwnerPtr<MessageHandler> handler)
{
    m_registry.Register(typeKey, std::move(factory), std::move(handler));
}

void MessageDispatcher::Send(const NetworkMessage& message)
{
    BitStream body;
    // A class that was never registered writes nothing and is not queued.
    if (m_registry.Write(message, body))
        m_outgoing.PushBack(body);
}

void MessageDispatcher::Update()
{
    const OwnerPtr<DatagramPacket> received = m_connection->Receive();
    if (received)
        DispatchDatagram(*received);
    Flush();
}

void MessageDispatcher::DispatchDatagram(const DatagramPacket& packet)
{
    // The bit count below is Length()*8 in 32 bits, so a length of 536,870,912 would wrap to 0.
    if (packet.Length() > UINT32_MAX / 8)
    {
        ++m_droppedCount;
        return;
    }
    BitStream stream(packet.Data(), packet.Length() * 8);
    OwnerPtr<NetworkMessage> message = m_registry.Read(stream);
    if (!message)
    {
        ++m_droppedCount;
        return;
    }
    m_registry.Dispatch(*message);
}

void MessageDispatcher::Flush()
{
    // Listeners may queue replies while a body is sent; they leave in this loop too.
    while (!m_outgoing.IsEmpty())
    {
        // Copied before Erase, which would otherwise free the body that is about to be sent.
        const BitStream body = m_outgoing.Front();
        m_outgoing.Erase(m_outgoing.begin());
        const ByteVector& bytes = body.GetData();
        m_connection->Send(DatagramPacket(bytes.Data(), body.GetByteCount()));
    }
}
