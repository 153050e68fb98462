#pragma once

#include "Core/BitStream.h"

#include <cstdint>

// NetworkMessage: one of the room messages, encoded at once by its sender and
// living only while its listeners run on the receiver. Each class is known by
// its type key, the address of one static object of its own, which never
// travels: the wire carries the class's index in the registry instead.
class NetworkMessage
{
public:
    virtual ~NetworkMessage() = default;
    virtual uint64_t GetTypeKey() const = 0;
    // Appends the message's fields (not its type index).
    virtual void Write(BitStream& stream) const = 0;
};

// The type key of the class whose static tag lies at tag.
inline uint64_t MessageTypeKeyOf(const void* tag)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(tag));
}
