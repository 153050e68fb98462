#pragma once

#include "Core/ByteVector.h"
#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The host starts the match; the room takes no joins from then on.
class MatchStartMessage : public NetworkMessage
{
public:
    MatchStartMessage(const ByteVector& startData);
    // Reads the fields that follow the type index.
    explicit MatchStartMessage(BitStream& stream);

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;

    const ByteVector& GetStartData() const { return m_startData; }

private:
    ByteVector m_startData;
};
