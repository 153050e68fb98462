/*
 * Simulates a bad network on the receive path. Each packet from the layer below passes through
 * Simulate, which may drop, damage, delay or copy it. Enqueue keeps the delay queue sorted by
 * delivery time, so Receive only checks its head. The burst state flips at times drawn by
 * ScheduleBurstToggle, and while it is on every arrival is lost.
 */
#include "game/network/connection/LossyDatagramConnection.h"

#include "game/network/connection/NetworkSettings.h"
#include "game/network/connection/RandomDraws.h"

#include <algorithm>

namespace
{
constexpr const char* kGroup = "LossyDatagramConnection";
constexpr uint8_t kCorruptionMask = 0xCC;

const NetworkStatisticText kTexts[] = {
    {"NumTotalDuplicatePackets", "Total number of duplicate packets", "packets"},
    {"NumTotalOutOfOrderPackets", "Total number of out of order packets", "packets"},
    {"NumTotalCorruptedPackets", "Total number of corrupted packets", "packets"},
    {"NumTotalLostPackets", "Total number of lost packets", "packets"},
};
SharedPtr<NetworkStatistic> s_descriptors[4];
} // namespace

LossyDatagramConnection::LossyDatagramConnection(const SharedPtr<DatagramConnection>& inner,
                                                 const SharedPtr<MersenneTwister>& random)
    : m_inner(inner), m_random(random), m_clock(CreateTimer())
{
    // The layer starts outside a burst, so the first toggle time is drawn from the interval
    // settings.
    ScheduleBurstToggle(m_clock->GetElapsed());
}

void LossyDatagramConnection::ScheduleBurstToggle(float now)
{
    const NetworkSettings& settings = GetNetworkSettings();
    // m_inBurst is read after the caller has flipped it: entering a burst draws its length, and
    // leaving one draws the gap to the next burst. A negative draw makes the toggle due at once.
    if (m_inBurst)
        m_nextToggle =
            now + settings.burstLengthMean + RandomGaussian(*m_random) * settings.burstLengthDeviation;
    else
        m_nextToggle =
            now + settings.burstIntervalMean + RandomGaussian(*m_random) * settings.burstIntervalDeviation;
}

OwnerPtr<DatagramPacket> LossyDatagramConnection::Receive()
{
    m_clock->Update();
    const float now = m_clock->GetElapsed();
    // Every pending arrival is drained on each call, but at most one due packet is returned, so
    // packets can build up in the queue between polls.
    for (OwnerPtr<DatagramPacket> arrival = m_inner->Receive(); arrival; arrival = m_inner->Receive())
        Simulate(*arrival, now);

    if (m_delayQueue.IsEmpty() || now < m_delayQueue.Front().deliveryTime)
        return OwnerPtr<DatagramPacket>();
    OwnerPtr<DatagramPacket> due = MakeOwned<DatagramPacket>(m_delayQueue.Front().packet);
    m_delayQueue.Erase(m_delayQueue.begin());
    return due;
}

void LossyDatagramConnection::Simulate(DatagramPacket packet, float now)
{
    const NetworkSettings& settings = GetNetworkSettings();
    // Each pass handles a copy of the same packet object, so damage done to an earlier copy stays
    // in later ones; a lost copy ends the loop.
    for (uint32_t copies = 0;; ++copies)
    {
        // A burst that would have ended while nothing arrived ends at the next arrival.
        m_nextToggle = std::min(m_nextToggle,
                                now + 3.0f * std::max(settings.burstLengthMean, settings.burstIntervalMean));
        // With burstLengthMean 2 and burstIntervalMean 10, the cap above puts the toggle at most
        // 30 after this arrival.
        if (now >= m_nextToggle)
        {
            m_inBurst = !m_inBurst;
            ScheduleBurstToggle(now);
        }
        if (m_inBurst || RandomChance(*m_random, settings.lossProbability) != 0.0f)
        {
            ++m_lostPackets;
            return;
        }
        if (RandomChance(*m_random, settings.corruptionProbability) != 0.0f && packet.Length() != 0)
        {
            packet.Data()[m_random->Next() % packet.Length()] ^= kCorruptionMask;
            ++m_corruptedPackets;
        }
        const float deliveryTime =
            now + settings.latencyMean + RandomGaussian(*m_random) * settings.latencyDeviation;
        Enqueue(deliveryTime, packet);
        // The duplication draw is skipped once the copy limit is reached, which changes how many
        // generator values the arrival uses.
        if (copies + 1 >= kMaxCopiesPerArrival ||
            RandomChance(*m_random, settings.duplicationProbability) == 0.0f)
            return;
        ++m_duplicatePackets;
    }
}

void LossyDatagramConnection::Enqueue(float deliveryTime, const DatagramPacket& packet)
{
    if (GetNetworkSettings().allowReordering)
    {
        // A packet goes in before the first later entry, so equal times keep arrival order and the
        // queue stays sorted; it counts as out of order only when it overtakes one.
        for (auto it = m_delayQueue.begin(); it != m_delayQueue.end(); ++it)
        {
            if ((*it).deliveryTime > deliveryTime)
            {
                ++m_outOfOrderPackets;
                m_delayQueue.Insert(it, DelayedPacket{deliveryTime, packet});
                return;
            }
        }
    }
    else if (!m_delayQueue.IsEmpty())
    {
        // Without reordering a packet never overtakes the one before it.
        deliveryTime = std::max(deliveryTime, m_delayQueue.Back().deliveryTime);
    }
    m_delayQueue.PushBack(DelayedPacket{deliveryTime, packet});
}

void LossyDatagramConnection::AddStatistics(NetworkStatisticList& list)
{
    // The values follow the order of kTexts, whose entries name each value's descriptor.
    const uint32_t values[] = {m_duplicatePackets, m_outOfOrderPackets, m_corruptedPackets, m_lostPackets};
    for (uint32_t i = 0; i < 4; ++i)
        AppendNetworkStatistic(list, s_descriptors[i], kTexts[i], kGroup, static_cast<float>(values[i]));
    m_inner->AddStatistics(list);
}
