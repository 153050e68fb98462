#pragma once

#include "Core/BitStream.h"
#include "Core/OwnerPtr.h"
#include "game/network/messages/NetworkMessage.h"

// Makes a message of one class from a body positioned after its type index.
class MessageFactory
{
public:
    virtual ~MessageFactory() = default;
    virtual OwnerPtr<NetworkMessage> Create(BitStream& stream) = 0;
};

// The factory of message class T: T's reading constructor.
template <class T> class MessageReader final : public MessageFactory
{
public:
    OwnerPtr<NetworkMessage> Create(BitStream& stream) override
    {
        return OwnerPtr<NetworkMessage>(new T(stream));
    }
};
