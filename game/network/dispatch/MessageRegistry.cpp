/*
 * Owns the factories and handlers in registration order and maps each type key to its index. Write
 * and Read frame a body with that index in m_indexWidth bits. Dispatch finds the handler again by
 * the message's type key.
 */
#include "game/network/dispatch/MessageRegistry.h"

MessageRegistry::~MessageRegistry()
{
    for (Entry& entry : m_entries)
    {
        delete entry.handler;
        delete entry.factory;
    }
}

void MessageRegistry::Register(uint64_t typeKey, OwnerPtr<MessageFactory> factory,
                               OwnerPtr<MessageHandler> handler)
{
    // The new class's index is the count before it is added; a repeated key still gets a new
    // entry.
    const uint32_t count = GetCount();
    m_indexOfKey.Insert(typeKey, count);
    m_entries.PushBack(Entry{typeKey, factory.Detach(), handler.Detach()});
    // The width grows each time the count passes a power of two.
    if (count >= 1 && (count & (count - 1)) == 0)
        ++m_indexWidth;
}

const MessageRegistry::Entry* MessageRegistry::FindEntry(uint64_t typeKey, uint32_t& index) const
{
    const uint32_t* found = m_indexOfKey.Find(typeKey);
    if (found == nullptr)
        return nullptr;
    index = *found;
    return &m_entries[index];
}

bool MessageRegistry::Write(const NetworkMessage& message, BitStream& stream) const
{
    uint32_t index = 0;
    if (FindEntry(message.GetTypeKey(), index) == nullptr)
        return false;
    stream.WriteBits(index, m_indexWidth);
    message.Write(stream);
    return true;
}

OwnerPtr<NetworkMessage> MessageRegistry::Read(BitStream& stream) const
{
    const uint32_t index = stream.ReadBits(m_indexWidth);
    // With three classes in 2 bits, index 3 can be read but names no class.
    if (stream.HasFailed() || index >= GetCount())
        return OwnerPtr<NetworkMessage>();
    OwnerPtr<NetworkMessage> message = m_entries[index].factory->Create(stream);
    // A message whose fields ran past the end is discarded here rather than returned.
    if (stream.HasFailed())
        return OwnerPtr<NetworkMessage>();
    return message;
}

bool MessageRegistry::Dispatch(NetworkMessage& message) const
{
    uint32_t index = 0;
    const Entry* entry = FindEntry(message.GetTypeKey(), index);
    if (entry == nullptr)
        return false;
    entry->handler->Handle(message);
    return true;
}
