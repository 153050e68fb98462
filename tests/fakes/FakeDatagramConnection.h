#pragma once

#include "game/network/connection/DatagramConnection.h"

#include <deque>
#include <string>
#include <vector>

// A bottom layer for connection tests: packets queued by the test come out of
// Receive one per call, packets sent are recorded, and the header size,
// liveness and the one statistic it reports are set by the test.
class FakeDatagramConnection : public DatagramConnection
{
public:
    uint32_t GetHeaderSize() const override { return headerSize; }
    bool IsReliable() const override { return true; }
    bool IsAlive() const override { return alive; }
    void Send(const DatagramPacket& packet) override { sent.push_back(Bytes(packet)); }
    OwnerPtr<DatagramPacket> Receive() override
    {
        ++receiveCalls;
        if (incoming.empty())
            return OwnerPtr<DatagramPacket>();
        const std::vector<uint8_t> bytes = incoming.front();
        incoming.pop_front();
        return MakeOwned<DatagramPacket>(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    void AddStatistics(NetworkStatisticList& list) override
    {
        static SharedPtr<NetworkStatistic> s_descriptor;
        AppendNetworkStatistic(list, s_descriptor, {"FakeStatistic", "A fake's statistic", "packets"},
                               "FakeDatagramConnection", 1.0f);
    }

    void Queue(const std::vector<uint8_t>& bytes) { incoming.push_back(bytes); }

    static std::vector<uint8_t> Bytes(const DatagramPacket& packet)
    {
        return std::vector<uint8_t>(packet.Data(), packet.Data() + packet.Length());
    }

    uint32_t headerSize = 28;
    bool alive = true;
    int receiveCalls = 0;
    std::deque<std::vector<uint8_t>> incoming;
    std::vector<std::vector<uint8_t>> sent;
};
