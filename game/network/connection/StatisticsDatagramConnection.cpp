/*
 * Measures the traffic passing through the top layer. Send and Receive push each packet's size,
 * and the time since the previous packet, into rolling windows. AddStatistics turns the window
 * means and variance into the twelve figures of kTexts, send figures first, then receive.
 */
#include "game/network/connection/StatisticsDatagramConnection.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kWindowSize = 100;
constexpr const char* kGroup = "StatisticsDatagramConnection";
// Bytes per second times 8 bits, divided by 1000, gives kbit per second.
constexpr float kBytesPerSecondToKbit = 0.008f;

// The report's keys in their order. The data bandwidth keys spell "BandWidth",
// the header+data ones "Bandwidth": the keys are matched exactly.
const NetworkStatisticText kTexts[] = {
    {"AverageSentDataPacketSize", "Average sent data packet size", "bytes"},
    {"AverageSentHeaderDataPacketSize", "Average sent header+data packet size", "bytes"},
    {"AverageSentDataBandWidth", "Outgoing data bandwidth", "kbit/sec"},
    {"AverageSentHeaderDataBandwidth", "Outgoing header+data bandwidth", "kbit/sec"},
    {"MeanSendRate", "Packet send rate mean", "packets/sec"},
    {"StdSendRate", "Packet send rate standard dev", "ms"},
    {"AverageReceivedDataPacketSize", "Average received data packet size", "bytes"},
    {"AverageReceivedHeaderDataPacketSize", "Average received header+data packet size", "bytes"},
    {"AverageReceivedDataBandWidth", "Incoming data bandwidth", "kbit/sec"},
    {"AverageReceivedHeaderDataBandwidth", "Incoming header+data bandwidth", "kbit/sec"},
    {"MeanReceiveRate", "Packet receive rate mean", "packets/sec"},
    {"StdReceiveRate", "Packet receive rate standard dev", "ms"},
};
constexpr uint32_t kCount = sizeof(kTexts) / sizeof(kTexts[0]);

SharedPtr<NetworkStatistic> s_descriptors[kCount];

// The six figures of one direction: size, size with headers, the two
// bandwidths, the rate and the interval spread.
void DirectionFigures(SampleWindow& sizes, SampleWindow& intervals, float header, float* out)
{
    const float size = sizes.GetMean();
    const float interval = intervals.GetMean();
    out[0] = size;
    out[1] = size + header;
    // For example, 200-byte packets at an interval mean of 0.05 with a 4-byte header give 32
    // kbit/sec of data, 32.64 with headers, and 20 packets/sec.
    out[2] = interval > 0.0f ? size / interval * kBytesPerSecondToKbit : 0.0f;
    out[3] = interval > 0.0f ? (size + header) / interval * kBytesPerSecondToKbit : 0.0f;
    out[4] = interval > 0.0f ? 1.0f / interval : interval;
    // The standard deviation of the intervals is scaled by 1000 to match the "ms" unit; the max
    // guards against a slightly negative variance.
    out[5] = 1000.0f * std::sqrt(std::max(0.0f, intervals.GetVariance()));
}
} // namespace

StatisticsDatagramConnection::StatisticsDatagramConnection(const SharedPtr<DatagramConnection>& inner)
    : m_inner(inner), m_sendIntervals(kWindowSize), m_sendSizes(kWindowSize), m_receiveIntervals(kWindowSize),
      m_receiveSizes(kWindowSize), m_clock(CreateTimer())
{
}

void StatisticsDatagramConnection::Send(const DatagramPacket& packet)
{
    m_clock->Update();
    m_inner->Send(packet);
    const float now = m_clock->GetElapsed();
    m_sendSizes.Push(static_cast<float>(packet.Length()));
    // The first packet only sets the timestamp, so n packets give n - 1 intervals.
    if (m_lastSendTime > 0.0f)
        m_sendIntervals.Push(now - m_lastSendTime);
    m_lastSendTime = now;
}

OwnerPtr<DatagramPacket> StatisticsDatagramConnection::Receive()
{
    OwnerPtr<DatagramPacket> packet = m_inner->Receive();
    // An empty poll touches neither the clock nor the windows, so only real arrivals are timed.
    if (!packet)
        return packet;
    m_clock->Update();
    const float now = m_clock->GetElapsed();
    if (m_lastReceiveTime > 0.0f)
        m_receiveIntervals.Push(now - m_lastReceiveTime);
    m_lastReceiveTime = now;
    // Sizes are the payloads seen at this layer; the overhead of the lower layers enters only
    // through GetHeaderSize in the report.
    m_receiveSizes.Push(static_cast<float>(packet->Length()));
    return packet;
}

void StatisticsDatagramConnection::AddStatistics(NetworkStatisticList& list)
{
    // GetHeaderSize passes down the stack, so this is the security checksum plus whatever the
    // transport reports.
    const float header = static_cast<float>(GetHeaderSize());
    float values[kCount];
    DirectionFigures(m_sendSizes, m_sendIntervals, header, values);
    // The receive figures fill entries 6 to 11, matching the second half of kTexts.
    DirectionFigures(m_receiveSizes, m_receiveIntervals, header, values + 6);
    for (uint32_t i = 0; i < kCount; ++i)
        AppendNetworkStatistic(list, s_descriptors[i], kTexts[i], kGroup, values[i]);
    m_inner->AddStatistics(list);
}
