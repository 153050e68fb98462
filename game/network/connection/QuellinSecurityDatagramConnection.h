#pragma once

#include "Core/OwnerPtr.h"
#include "Core/PacketScrambler.h"
#include "Core/SharedPtr.h"
#include "game/network/connection/DatagramConnection.h"

// The security framing under the statistics layer: every packet sent gets the
// CRC-32 of its payload appended and is passed through the keyed packet codec;
// every packet received is decoded and its checksum verified and stripped. A
// packet that fails (damaged, sent under another key, not framed this way) is
// dropped and counted. The codec restarts from the key for every packet, so
// each decodes by itself whatever was lost before it.
class QuellinSecurityDatagramConnection : public DatagramConnection
{
public:
    QuellinSecurityDatagramConnection(const SharedPtr<DatagramConnection>& inner, uint32_t keyLow,
                                      uint32_t keyHigh);

    uint32_t GetHeaderSize() const override { return m_inner->GetHeaderSize() + kChecksumSize; }
    bool IsReliable() const override { return m_inner->IsReliable(); }
    bool IsAlive() const override { return m_inner->IsAlive(); }
    void Send(const DatagramPacket& packet) override;
    OwnerPtr<DatagramPacket> Receive() override;
    void AddStatistics(NetworkStatisticList& list) override;

    uint64_t GetKey() const { return (uint64_t{m_keyHigh} << 32) | m_keyLow; }
    void SetKey(uint32_t keyLow, uint32_t keyHigh);
    uint32_t GetBlockedPackets() const { return m_blockedPackets; }

    static constexpr uint32_t kChecksumSize = 4;

private:
    PacketScrambler MakeCodec() const;

    SharedPtr<DatagramConnection> m_inner;
    uint32_t m_blockedPackets = 0;
    uint32_t m_keyLow = 0;
    uint32_t m_keyHigh = 0;
};
