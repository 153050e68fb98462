#pragma once

#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// After a change of host, a member tells the new host the number of the last
// match message it holds from the host that left: a new host that holds fewer
// can never have the rest, since it takes a match message only from its writer.
class HeldSequenceMessage : public NetworkMessage
{
public:
    HeldSequenceMessage(uint64_t memberId, uint32_t sequence) : m_memberId(memberId), m_sequence(sequence) {}
    // Reads the fields that follow the type index.
    explicit HeldSequenceMessage(BitStream& stream);

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;

    // The host that left.
    uint64_t GetMemberId() const { return m_memberId; }
    uint32_t GetSequence() const { return m_sequence; }

private:
    uint64_t m_memberId = 0;
    uint32_t m_sequence = 0;
};
