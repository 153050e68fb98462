#pragma once

#include "Core/SampleWindow.h"
#include "Core/SharedPtr.h"
#include "Core/Timer.h"
#include "game/network/connection/DatagramConnection.h"

// The top layer of a connection stack: passes every packet through unchanged
// and measures sizes and intervals of the last 100 packets each way, reported
// as averages, bandwidths, rates and the spread of the intervals.
class StatisticsDatagramConnection : public DatagramConnection
{
public:
    explicit StatisticsDatagramConnection(const SharedPtr<DatagramConnection>& inner);

    uint32_t GetHeaderSize() const override { return m_inner->GetHeaderSize(); }
    bool IsReliable() const override { return m_inner->IsReliable(); }
    bool IsAlive() const override { return m_inner->IsAlive(); }
    void Send(const DatagramPacket& packet) override;
    OwnerPtr<DatagramPacket> Receive() override;
    void AddStatistics(NetworkStatisticList& list) override;

private:
    SharedPtr<DatagramConnection> m_inner;
    float m_lastSendTime = 0.0f;
    float m_lastReceiveTime = 0.0f;
    SampleWindow m_sendIntervals;
    SampleWindow m_sendSizes;
    SampleWindow m_receiveIntervals;
    SampleWindow m_receiveSizes;
    OwnerPtr<Timer> m_clock;
};
