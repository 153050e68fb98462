#pragma once

#include "Core/List.h"
#include "Core/MersenneTwister.h"
#include "Core/SharedPtr.h"
#include "Core/Timer.h"
#include "game/network/connection/DatagramConnection.h"

// The fault simulator between the security layer and the transport. On the
// receiving side it can lose packets one by one or in bursts, damage a byte,
// duplicate packets, delay them and let them overtake each other, as the
// process-wide NetworkSettings say; with the defaults it only passes packets
// up, one per call. Sending is never simulated. Its draws come from its own
// generator in a fixed order, so a run with given settings repeats exactly.
class LossyDatagramConnection : public DatagramConnection
{
public:
    LossyDatagramConnection(const SharedPtr<DatagramConnection>& inner,
                            const SharedPtr<MersenneTwister>& random);

    uint32_t GetHeaderSize() const override { return m_inner->GetHeaderSize(); }
    bool IsReliable() const override { return m_inner->IsReliable(); }
    bool IsAlive() const override { return m_inner->IsAlive(); }
    void Send(const DatagramPacket& packet) override { m_inner->Send(packet); }
    // Takes everything the layer below has into the delay queue, then returns
    // the head when its time has come.
    OwnerPtr<DatagramPacket> Receive() override;
    void AddStatistics(NetworkStatisticList& list) override;

    uint32_t GetLostPackets() const { return m_lostPackets; }
    uint32_t GetCorruptedPackets() const { return m_corruptedPackets; }
    uint32_t GetOutOfOrderPackets() const { return m_outOfOrderPackets; }
    uint32_t GetDuplicatePackets() const { return m_duplicatePackets; }

    // Copies made of one arrival at most, so a duplication chance of 1 or more
    // cannot loop for ever.
    static constexpr uint32_t kMaxCopiesPerArrival = 8;

private:
    struct DelayedPacket
    {
        float deliveryTime;
        DatagramPacket packet;
    };

    void ScheduleBurstToggle(float now);
    // Loss, damage, delay and duplication of one arrival and its copies.
    void Simulate(DatagramPacket packet, float now);
    void Enqueue(float deliveryTime, const DatagramPacket& packet);

    List<DelayedPacket> m_delayQueue;
    SharedPtr<DatagramConnection> m_inner;
    SharedPtr<MersenneTwister> m_random;
    float m_nextToggle = 0.0f;
    bool m_inBurst = false;
    uint32_t m_lostPackets = 0;
    uint32_t m_corruptedPackets = 0;
    uint32_t m_outOfOrderPackets = 0;
    uint32_t m_duplicatePackets = 0;
    OwnerPtr<Timer> m_clock;
};
