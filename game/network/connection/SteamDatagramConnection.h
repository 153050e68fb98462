#pragma once

#include "game/network/connection/DatagramConnection.h"
#include "platform/store/PeerNetwork.h"

#include <cstdint>

// The bottom layer of a connection stack: packets to and from one remote
// member over the peer network. Making it opens the link (the network sends
// this member's ticket); destroying it closes the link. The member counts as
// alive until its link has failed: a ticket refused, none within 30 s, or
// silence for 10 s after it was heard.
class SteamDatagramConnection : public DatagramConnection
{
public:
    // network must outlive the connection.
    SteamDatagramConnection(uint64_t remoteId, Platform::PeerNetwork& network);
    ~SteamDatagramConnection() override;
    SteamDatagramConnection(const SteamDatagramConnection&) = delete;
    SteamDatagramConnection& operator=(const SteamDatagramConnection&) = delete;

    // The transport's own header: type byte, acknowledgement and fragment
    // number, sequence and tag, rounded as the protocol has always counted it.
    uint32_t GetHeaderSize() const override { return kHeaderSize; }
    bool IsReliable() const override { return true; }
    bool IsAlive() const override;
    void Send(const DatagramPacket& packet) override;
    OwnerPtr<DatagramPacket> Receive() override;
    void AddStatistics(NetworkStatisticList& list) override;

    static constexpr uint32_t kHeaderSize = 28;

private:
    uint64_t m_remoteId;
    Platform::PeerNetwork& m_network;
    uint32_t m_sentPackets = 0;
    uint32_t m_receivedPackets = 0;
    uint32_t m_sentBytes = 0;
    uint32_t m_receivedBytes = 0;
    bool m_refused = false;
};
