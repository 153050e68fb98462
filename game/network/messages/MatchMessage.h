#pragma once

#include "Core/ByteVector.h"
#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The numbered match traffic: the originator's running number, its id, a kind
// the application chooses and the application's bytes.
class MatchMessage : public NetworkMessage
{
public:
    MatchMessage(uint32_t sequence, uint64_t senderId, uint32_t kind, const ByteVector& payload);
    // Reads the fields that follow the type index.
    explicit MatchMessage(BitStream& stream);

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;

    uint32_t GetSequence() const { return m_sequence; }
    uint64_t GetSenderId() const { return m_senderId; }
    uint32_t GetKind() const { return m_kind; }
    const ByteVector& GetPayload() const { return m_payload; }

private:
    uint32_t m_sequence = 0;
    uint64_t m_senderId = 0;
    uint32_t m_kind = 0;
    ByteVector m_payload;
};
