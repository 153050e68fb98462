// The connection layers over a fake transport: the security framing, the
// traffic figures and the seeded fault simulator.

#include <gtest/gtest.h>

#include "fakes/FakeClock.h"
#include "fakes/FakeDatagramConnection.h"
#include "game/network/connection/LossyDatagramConnection.h"
#include "game/network/connection/NetworkSettings.h"
#include "game/network/connection/QuellinSecurityDatagramConnection.h"
#include "game/network/connection/StatisticsDatagramConnection.h"

#include <map>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// The two halves of the security key; the security layer reports them combined as high << 32 |
// low.
constexpr uint32_t kKeyLow = 0x12345678;
constexpr uint32_t kKeyHigh = 0x9ABCDEF0;

// Wraps a byte vector as a packet; the size is narrowed to 32 bits, which the small test payloads
// never come near.
DatagramPacket Packet(const Bytes& bytes)
{
    return DatagramPacket(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Pulls one packet and returns its bytes; an empty packet and no packet both give an empty vector,
// so callers that must tell them apart pass got, which is set to whether Receive returned
// anything.
Bytes Take(DatagramConnection& connection, bool* got = nullptr)
{
    const OwnerPtr<DatagramPacket> packet = connection.Receive();
    if (got != nullptr)
        *got = static_cast<bool>(packet);
    return packet ? FakeDatagramConnection::Bytes(*packet) : Bytes();
}

// Seed 0 makes every simulator built here draw the same sequence; the owning pointer from Create
// is released into a shared pointer for the lossy layer.
SharedPtr<MersenneTwister> SeededRandom()
{
    return SharedPtr<MersenneTwister>(MersenneTwister::Create(0).Detach());
}

// Gathers a connection's statistics into a name-to-value map; if two entries share a name, the
// later one wins.
std::map<std::string, float> Figures(DatagramConnection& connection)
{
    NetworkStatisticList list;
    connection.AddStatistics(list);
    std::map<std::string, float> figures;
    for (const NetworkStatisticValue& entry : list)
        figures[entry.statistic->GetName().CStr()] = entry.value;
    return figures;
}

// The fault settings are process-wide: each test starts from and restores the defaults.
class LossyLayer : public ::testing::Test
{
protected:
    void SetUp() override { GetNetworkSettings() = NetworkSettings(); }
    void TearDown() override { GetNetworkSettings() = NetworkSettings(); }

    // Declared before lossy, so the fake clock is built before the layer that reads it and
    // destroyed after it.
    FakeClock clock;
    SharedPtr<FakeDatagramConnection> transport = MakeShared<FakeDatagramConnection>();
    LossyDatagramConnection lossy{transport, SeededRandom()};
};
} // namespace

TEST(SecurityLayer, FramesEachPacketWithItsChecksumUnderTheKey)
{
    const auto wire = MakeShared<FakeDatagramConnection>();
    QuellinSecurityDatagramConnection sender(wire, kKeyLow, kKeyHigh);
    // The layer reports a 32-byte header and the 64-bit key high << 32 | low, here
    // 0x9ABCDEF012345678.
    EXPECT_EQ(sender.GetHeaderSize(), 32u);
    EXPECT_EQ(sender.GetKey(), 0x9ABCDEF012345678u);

    const Bytes payloads[] = {{}, {0x41}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    const auto loop = MakeShared<FakeDatagramConnection>();
    QuellinSecurityDatagramConnection receiver(loop, kKeyLow, kKeyHigh);
    for (const Bytes& payload : payloads)
    {
        sender.Send(Packet(payload));
        // On the wire each packet grows by exactly four checksum bytes, so the empty payload
        // becomes a four-byte datagram.
        ASSERT_EQ(wire->sent.back().size(), payload.size() + 4);
        // The framed bytes are replayed into a second layer with the same key, which must strip
        // the checksum and give back the payload.
        loop->Queue(wire->sent.back());
        bool got = false;
        EXPECT_EQ(Take(receiver, &got), payload);
        EXPECT_TRUE(got) << "an empty payload arrives as an empty packet";
    }
    // None of the three valid frames counts as blocked.
    EXPECT_EQ(receiver.GetBlockedPackets(), 0u);
}

TEST(SecurityLayer, DamagedShortAndForeignPacketsAreDropped)
{
    const auto wire = MakeShared<FakeDatagramConnection>();
    QuellinSecurityDatagramConnection sender(wire, kKeyLow, kKeyHigh);
    sender.Send(Packet({10, 20, 30, 40, 50}));
    const Bytes good = wire->sent.back();

    const auto loop = MakeShared<FakeDatagramConnection>();
    QuellinSecurityDatagramConnection receiver(loop, kKeyLow, kKeyHigh);
    // Every single changed byte fails, counted once each.
    for (size_t i = 0; i < good.size(); ++i)
    {
        // Flipping the lowest bit of each byte in turn, payload and checksum alike, must be
        // caught: five payload bytes plus four checksum bytes give nine frames and nine blocked
        // counts.
        Bytes damaged = good;
        damaged[i] ^= 0x01;
        loop->Queue(damaged);
        bool got = true;
        Take(receiver, &got);
        EXPECT_FALSE(got) << "byte " << i;
    }
    EXPECT_EQ(receiver.GetBlockedPackets(), good.size());

    // Shorter than the checksum: dropped without a count.
    loop->Queue({1, 2, 3});
    bool got = true;
    Take(receiver, &got);
    EXPECT_FALSE(got);
    EXPECT_EQ(receiver.GetBlockedPackets(), good.size());

    // Another key blocks everything.
    const auto other = MakeShared<FakeDatagramConnection>();
    // Only the low half differs, by one, yet the valid frame fails and counts one blocked packet,
    // which the statistics also report as NumTotalBlockedPackets.
    QuellinSecurityDatagramConnection stranger(other, kKeyLow + 1, kKeyHigh);
    other->Queue(good);
    Take(stranger, &got);
    EXPECT_FALSE(got);
    EXPECT_EQ(stranger.GetBlockedPackets(), 1u);
    EXPECT_EQ(Figures(stranger)["NumTotalBlockedPackets"], 1.0f);
}

TEST(StatisticsLayer, MeasuresSizesIntervalsAndReportsThroughSharedDescriptors)
{
    FakeClock clock;
    const auto wire = MakeShared<FakeDatagramConnection>();
    // The statistics layer sits over a security layer, whose 32-byte header feeds the header
    // figures.
    const auto stack = MakeShared<StatisticsDatagramConnection>(
        MakeShared<QuellinSecurityDatagramConnection>(wire, kKeyLow, kKeyHigh));
    EXPECT_FALSE(stack->Receive()) << "nothing pending";

    for (uint32_t size : {10u, 20u, 30u})
    {
        // Each send comes 0.5 s after the previous one, so every send interval is 0.5 s.
        clock.Advance(0.5);
        stack->Send(Packet(Bytes(size, 7)));
    }
    std::map<std::string, float> figures = Figures(*stack);
    // Data sizes 10, 20 and 30 average 20; adding the 32-byte header gives 52.
    EXPECT_FLOAT_EQ(figures["AverageSentDataPacketSize"], 20.0f);
    EXPECT_FLOAT_EQ(figures["AverageSentHeaderDataPacketSize"], 52.0f);
    // Bandwidth is the average size over the 0.5 s interval times 0.008: 20 / 0.5 = 40 bytes per
    // second, reported as 0.32.
    EXPECT_FLOAT_EQ(figures["AverageSentDataBandWidth"], 20.0f / 0.5f * 0.008f);
    EXPECT_FLOAT_EQ(figures["AverageSentHeaderDataBandwidth"], 52.0f / 0.5f * 0.008f);
    // One send every 0.5 s is a rate of 2; equal intervals leave the spread near zero.
    EXPECT_FLOAT_EQ(figures["MeanSendRate"], 2.0f);
    EXPECT_NEAR(figures["StdSendRate"], 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(figures["AverageReceivedDataBandWidth"], 0.0f) << "no intervals yet";

    // Two reports and a second stack share the same descriptors.
    NetworkStatisticList first;
    NetworkStatisticList second;
    stack->AddStatistics(first);
    StatisticsDatagramConnection(MakeShared<FakeDatagramConnection>()).AddStatistics(second);
    // Twelve statistics-layer figures come first; only those are compared, because the second
    // stack has different layers below.
    ASSERT_EQ(first.Size(), 12u + 1u + 1u);
    auto a = first.begin();
    auto b = second.begin();
    for (int i = 0; i < 12; ++i, ++a, ++b)
        EXPECT_TRUE((*a).statistic == (*b).statistic) << i;
}

TEST_F(LossyLayer, DefaultsPassEveryPacketUnchangedAndInOrder)
{
    for (uint8_t i = 1; i <= 3; ++i)
        transport->Queue({i, i, i});
    // The first Receive drains all three queued packets from the transport into the layer, then
    // hands back the oldest.
    EXPECT_EQ(Take(lossy), (Bytes{1, 1, 1}));
    EXPECT_EQ(transport->incoming.size(), 0u) << "one call takes everything below";
    EXPECT_EQ(Take(lossy), (Bytes{2, 2, 2}));
    EXPECT_EQ(Take(lossy), (Bytes{3, 3, 3}));
    bool got = true;
    Take(lossy, &got);
    EXPECT_FALSE(got);
    // With default settings none of the fault counters move.
    EXPECT_EQ(lossy.GetLostPackets() + lossy.GetCorruptedPackets() + lossy.GetDuplicatePackets(), 0u);
}

TEST_F(LossyLayer, CertainLossDeliversNothing)
{
    // A loss probability of 1 drops every arrival; the single Take consumes and counts all five.
    GetNetworkSettings().lossProbability = 1.0f;
    for (int i = 0; i < 5; ++i)
        transport->Queue({1});
    bool got = true;
    Take(lossy, &got);
    EXPECT_FALSE(got);
    EXPECT_EQ(lossy.GetLostPackets(), 5u);
}

TEST_F(LossyLayer, CertainCorruptionFlipsOneByteWithCC)
{
    // With corruption certain, exactly one of the sixteen bytes is XORed with 0xCC, turning 0x11
    // into 0xDD.
    GetNetworkSettings().corruptionProbability = 1.0f;
    const Bytes original(16, 0x11);
    transport->Queue(original);
    transport->Queue({});
    const Bytes damaged = Take(lossy);
    int changed = 0;
    for (size_t i = 0; i < original.size(); ++i)
        if (damaged[i] != original[i])
        {
            ++changed;
            EXPECT_EQ(damaged[i], 0x11 ^ 0xCC);
        }
    EXPECT_EQ(changed, 1);
    bool got = false;
    EXPECT_EQ(Take(lossy, &got), Bytes());
    EXPECT_TRUE(got) << "an empty packet passes undamaged";
    // The empty packet is not counted, so the total stays at one.
    EXPECT_EQ(lossy.GetCorruptedPackets(), 1u);
}

TEST_F(LossyLayer, LatencyHoldsPacketsAndReorderingLetsThemOvertake)
{
    // A mean latency of 0.5 s holds the packet: still absent after 0.49 s, delivered once 0.51 s
    // has passed.
    GetNetworkSettings().latencyMean = 0.5f;
    transport->Queue({1});
    bool got = true;
    Take(lossy, &got);
    EXPECT_FALSE(got);
    clock.Advance(0.49);
    Take(lossy, &got);
    EXPECT_FALSE(got);
    clock.Advance(0.02);
    EXPECT_EQ(Take(lossy, &got), Bytes{1});

    // A later arrival with a shorter delay waits for the earlier one unless
    // reordering is allowed.
    for (bool reorder : {false, true})
    {
        GetNetworkSettings().allowReordering = reorder;
        GetNetworkSettings().latencyMean = 1.0f;
        transport->Queue({2});
        // Packet 2 is taken in with a 1 s delay, then latency drops to zero for packet 3, which
        // arrives later but is due sooner.
        Take(lossy);
        GetNetworkSettings().latencyMean = 0.0f;
        transport->Queue({3});
        const Bytes early = Take(lossy, &got);
        // Packet 3 comes out at once only when reordering is allowed; otherwise nothing is ready
        // until packet 2's delay passes.
        EXPECT_EQ(got, reorder);
        // After 1.1 s packet 2 is due; in the ordered pass it comes out first and packet 3
        // follows.
        clock.Advance(1.1);
        const Bytes next = Take(lossy);
        if (reorder)
        {
            EXPECT_EQ(early, Bytes{3}) << "the shorter delay overtakes";
        }
        else
        {
            EXPECT_EQ(next, Bytes{2}) << "arrival order is kept";
            EXPECT_EQ(Take(lossy), Bytes{3});
        }
    }
    // Only the reordering pass lets a packet overtake, giving a single out-of-order count.
    EXPECT_EQ(lossy.GetOutOfOrderPackets(), 1u);
}

TEST_F(LossyLayer, DuplicationIsBoundedAndSeededRunsRepeat)
{
    // With duplication certain, one arrival yields the most copies allowed; the loop reads until
    // Receive returns nothing.
    GetNetworkSettings().duplicationProbability = 1.0f;
    transport->Queue({9});
    int delivered = 0;
    bool got = true;
    for (Take(lossy, &got); got; Take(lossy, &got))
        ++delivered;
    EXPECT_EQ(delivered, int(LossyDatagramConnection::kMaxCopiesPerArrival));
    // The original is not a duplicate, so the counter is one less than the copies delivered.
    EXPECT_EQ(lossy.GetDuplicatePackets(), LossyDatagramConnection::kMaxCopiesPerArrival - 1);

    // Two connections from seed 0 with the same arrivals do the same things.
    NetworkSettings& settings = GetNetworkSettings();
    // Settings from the first part stay in effect within the test; latency is zeroed so packets
    // are ready without advancing the clock.
    settings.duplicationProbability = 0.3f;
    settings.lossProbability = 0.2f;
    settings.corruptionProbability = 0.2f;
    settings.latencyMean = 0.0f;
    std::vector<Bytes> runs[2];
    for (auto& run : runs)
    {
        const auto below = MakeShared<FakeDatagramConnection>();
        LossyDatagramConnection simulator(below, SeededRandom());
        // Forty two-byte packets are queued, and 200 reads, skipping empty results, collect
        // whatever the simulator lets through.
        for (uint8_t i = 0; i < 40; ++i)
            below->Queue({i, uint8_t(i + 1)});
        for (int i = 0; i < 200; ++i)
        {
            Bytes packet = Take(simulator, &got);
            if (got)
                run.push_back(packet);
        }
    }
    // Same seed, settings and arrivals give identical output, including which packets are lost,
    // corrupted or copied; more than twenty results shows most packets got through.
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_GT(runs[0].size(), 20u);
}
