#pragma once

#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The host's answer to member data that asked for one.
class MemberDataResultMessage : public NetworkMessage
{
public:
    MemberDataResultMessage(bool accepted);
    // Reads the fields that follow the type index.
    explicit MemberDataResultMessage(BitStream& stream);

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;

    bool GetAccepted() const { return m_accepted; }

private:
    bool m_accepted = false;
};
