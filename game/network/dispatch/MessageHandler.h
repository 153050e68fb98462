#pragma once

#include "game/network/messages/NetworkMessage.h"

// Receives every message of the class it is registered for.
class MessageHandler
{
public:
    virtual ~MessageHandler() = default;
    virtual void Handle(NetworkMessage& message) = 0;
};
