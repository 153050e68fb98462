#pragma once

#include <cstdint>

#include "Core/ByteVector.h"

// MatchMessageSender: how the match hands a match message to the online
// service, which numbers it and sends it to every peer of the room. The online
// service implements it.
class MatchMessageSender
{
public:
    virtual ~MatchMessageSender() = default;

    // Sends one match message of kind (MatchMessageKind) with the payload; the
    // bytes are copied before the call returns.
    virtual void SendMatchMessage(uint32_t kind, const ByteVector& payload) = 0;
};
