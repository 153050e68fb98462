/*
 * Wraps one remote id's link on Platform::PeerNetwork as a datagram connection. Construction opens
 * the link and destruction closes it, and Send and Receive pass straight through to the network
 * for that id while tallying packets and bytes. AddStatistics reports those four tallies. Once a
 * send is refused, IsAlive stays false whatever the link state says.
 */
#include "game/network/connection/SteamDatagramConnection.h"

#include <vector>

namespace
{
constexpr const char* kGroup = "LocalLoopbackDatagramConnection";
const NetworkStatisticText kTexts[] = {
    {"NumTotalSentPackets", "Total number of sent packets", "packets"},
    {"NumTotalReceivedPackets", "Total number of received packets", "packets"},
    {"NumTotalSentDataBytes", "Total amount of sent data", "kB"},
    {"NumTotalReceivedDataBytes", "Total amount of received data", "kB"},
};
// One slot per entry of kTexts, shared by every connection and passed to AppendNetworkStatistic at
// the same index.
SharedPtr<NetworkStatistic> s_descriptors[4];
} // namespace

SteamDatagramConnection::SteamDatagramConnection(uint64_t remoteId, Platform::PeerNetwork& network)
    : m_remoteId(remoteId), m_network(network)
{
    m_network.Open(m_remoteId);
}

SteamDatagramConnection::~SteamDatagramConnection()
{
    m_network.Close(m_remoteId);
}

bool SteamDatagramConnection::IsAlive() const
{
    const Platform::PeerLinkState state = m_network.GetState(m_remoteId);
    return !m_refused &&
           (state == Platform::PeerLinkState::Pending || state == Platform::PeerLinkState::Accepted);
}

void SteamDatagramConnection::Send(const DatagramPacket& packet)
{
    // A packet the network cannot take leaves a hole in an ordered stream:
    // the link is as good as dead from here on.
    if (!m_network.Send(m_remoteId, packet.Data(), packet.Length()))
        m_refused = true;
    // The counters advance even for a packet the network refused.
    ++m_sentPackets;
    m_sentBytes += packet.Length();
}

OwnerPtr<DatagramPacket> SteamDatagramConnection::Receive()
{
    std::vector<uint8_t> bytes;
    // A false return means no packet is waiting: the caller gets a null pointer and nothing is
    // counted.
    if (!m_network.Receive(m_remoteId, bytes))
        return OwnerPtr<DatagramPacket>();
    ++m_receivedPackets;
    m_receivedBytes += static_cast<uint32_t>(bytes.size());
    return MakeOwned<DatagramPacket>(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void SteamDatagramConnection::AddStatistics(NetworkStatisticList& list)
{
    // Byte totals are reported in kB, so 2500 sent bytes show as 2.5.
    const float values[] = {static_cast<float>(m_sentPackets), static_cast<float>(m_receivedPackets),
                            m_sentBytes * 0.001f, m_receivedBytes * 0.001f};
    for (uint32_t i = 0; i < 4; ++i)
        AppendNetworkStatistic(list, s_descriptors[i], kTexts[i], kGroup, values[i]);
}
