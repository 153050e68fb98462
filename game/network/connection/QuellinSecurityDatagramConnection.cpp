/*
 * Frames each outgoing packet with a checksum and then the keyed codec, and undoes both in reverse
 * order on receipt, counting the packets that fail verification.
 */
#include "game/network/connection/QuellinSecurityDatagramConnection.h"

#include "Core/PacketChecksum.h"

namespace
{
SharedPtr<NetworkStatistic> s_blocked;
} // namespace

QuellinSecurityDatagramConnection::QuellinSecurityDatagramConnection(
    const SharedPtr<DatagramConnection>& inner, uint32_t keyLow, uint32_t keyHigh)
    : m_inner(inner)
{
    SetKey(keyLow, keyHigh);
}

// Only the stored halves change; since each packet builds its own codec, a new key applies from
// the next packet sent or received.
void QuellinSecurityDatagramConnection::SetKey(uint32_t keyLow, uint32_t keyHigh)
{
    m_keyLow = keyLow;
    m_keyHigh = keyHigh;
}

// A fresh codec per packet: its running state starts from the key each time.
// The codec takes the low half's low 16 bits as its first key.
PacketScrambler QuellinSecurityDatagramConnection::MakeCodec() const
{
    return PacketScrambler(static_cast<uint16_t>(m_keyLow), m_keyHigh);
}

void QuellinSecurityDatagramConnection::Send(const DatagramPacket& packet)
{
    PacketScrambler codec = MakeCodec();
    m_inner->Send(codec.Encode(PacketChecksum::Append(packet)));
}

OwnerPtr<DatagramPacket> QuellinSecurityDatagramConnection::Receive()
{
    OwnerPtr<DatagramPacket> received = m_inner->Receive();
    // A packet shorter than the checksum is dropped without being counted as blocked.
    if (!received || received->Length() < kChecksumSize)
        return OwnerPtr<DatagramPacket>();
    PacketScrambler codec = MakeCodec();
    // Decoding comes before verifying because Send checksummed the plain payload before encoding
    // it.
    OwnerPtr<DatagramPacket> plain = MakeOwned<DatagramPacket>(codec.Decode(*received));
    if (!PacketChecksum::Verify(*plain))
    {
        ++m_blockedPackets;
        return OwnerPtr<DatagramPacket>();
    }
    return plain;
}

void QuellinSecurityDatagramConnection::AddStatistics(NetworkStatisticList& list)
{
    // Every instance shares this descriptor through s_blocked.
    AppendNetworkStatistic(list, s_blocked,
                           {"NumTotalBlockedPackets", "Total number of blocked packets", "packets"},
                           "QuellinSecurityDatagramConnection", static_cast<float>(m_blockedPackets));
    m_inner->AddStatistics(list);
}
