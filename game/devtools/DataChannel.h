#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/Vector.h"

// A whole message's bytes; a received one belongs to the caller.
using DataBuffer = Vector<uint8_t>;

// DataChannel: carries whole messages between two programs. Failures show
// only in the status text; a send has no result and a receive with nothing
// complete gives an empty buffer.
class DataChannel
{
public:
    virtual ~DataChannel() = default;

    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
    virtual const String& GetStatus() const = 0;
    virtual DataBuffer Receive() = 0;
    virtual void SendBuffer(const DataBuffer& buffer) = 0;
    virtual void Send(const uint8_t* data, uint32_t size) = 0;
};
