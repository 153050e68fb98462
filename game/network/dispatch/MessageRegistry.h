#pragma once

#include "Core/BitStream.h"
#include "Core/HashMap.h"
#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "game/network/dispatch/MessageFactory.h"
#include "game/network/dispatch/MessageHandler.h"
#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// MessageRegistry: the registered message classes in registration order. The
// order gives each class its wire index, written in just enough bits for the
// number of classes; every peer registers the same classes in the same order.
class MessageRegistry
{
public:
    MessageRegistry() = default;
    ~MessageRegistry();
    MessageRegistry(const MessageRegistry&) = delete;
    MessageRegistry& operator=(const MessageRegistry&) = delete;

    // Registers a class under the next index, taking factory and handler over.
    void Register(uint64_t typeKey, OwnerPtr<MessageFactory> factory, OwnerPtr<MessageHandler> handler);
    // Appends the message's index and fields; false (nothing written) for a
    // class that was never registered.
    bool Write(const NetworkMessage& message, BitStream& stream) const;
    // The message a body holds, or null when its index names no class or its
    // fields run past its end.
    OwnerPtr<NetworkMessage> Read(BitStream& stream) const;
    // Hands the message to its class's handler; false for an unregistered class.
    bool Dispatch(NetworkMessage& message) const;

    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.Size()); }
    uint32_t GetIndexWidth() const { return m_indexWidth; }

private:
    struct Entry
    {
        uint64_t typeKey;
        MessageFactory* factory;
        MessageHandler* handler;
    };

    const Entry* FindEntry(uint64_t typeKey, uint32_t& index) const;

    HashMap<uint64_t, uint32_t> m_indexOfKey;
    Vector<Entry> m_entries;
    uint32_t m_indexWidth = 0;
};
