// Whole connection stacks over fake peer networks: their header and
// statistics, the link opened and closed with the stack, the security key
// setting, and two members talking through relays on their stacks.

#include <gtest/gtest.h>

#include "fakes/FakePeerNetwork.h"
#include "fakes/ScopedEnvironment.h"
#include "game/network/connection/ConnectionStack.h"
#include "game/network/relay/MessageRelay.h"

#include <vector>

namespace
{
constexpr uint64_t kAlice = 0xA;
constexpr uint64_t kBob = 0xB;
// Both halves of the shared key; stacks built with it read each other's frames.
const PeerSecurityKey kKey{0x01234567, 0x89ABCDEF};

class MatchRecorder : public MessageListener<MatchMessage>
{
public:
    // Records sequence numbers in arrival order so delivery order can be checked.
    void OnMessage(const MatchMessage& message) override { sequences.push_back(message.GetSequence()); }
    std::vector<uint32_t> sequences;
};

// Returns a newly allocated relay for the caller to own; the dispatcher over the stack is handed
// to it.
MessageRelay* MakeRelay(const SharedPtr<DatagramConnection>& stack)
{
    return new MessageRelay(OwnerPtr<MessageDispatcher>(new MessageDispatcher(stack)));
}
} // namespace

TEST(ConnectionStack, ReportsItsHeaderAndTwentyOneSharedStatistics)
{
    FakePeerHub hub;
    FakePeerNetwork alice(hub, kAlice);
    NetworkStatisticList first;
    NetworkStatisticList second;
    {
        // Building a stack toward kBob opens a link to that peer on alice's network.
        const SharedPtr<DatagramConnection> stack = CreateDatagramStack(kBob, alice, kKey);
        EXPECT_EQ(alice.opened, std::vector<uint64_t>{kBob});
        EXPECT_EQ(stack->GetHeaderSize(), 32u);
        EXPECT_TRUE(stack->IsReliable());
        EXPECT_TRUE(stack->IsAlive());
        // Liveness follows the link state: a Failed link reports not alive.
        alice.states[kBob] = Platform::PeerLinkState::Failed;
        EXPECT_FALSE(stack->IsAlive());
        alice.states[kBob] = Platform::PeerLinkState::Accepted;
        // With the link accepted again but sends refused, one send breaks the stream and the stack
        // stays not alive.
        alice.refuseSends = true;
        const uint8_t byte = 1;
        stack->Send(DatagramPacket(&byte, 1));
        EXPECT_FALSE(stack->IsAlive()) << "a packet the network refused leaves the stream broken";
        EXPECT_FALSE(stack->Receive()) << "nothing pending";
        stack->AddStatistics(first);
        // This second stack is a temporary destroyed at the end of its statement, so its link to
        // kAlice closes before the scoped stack's link to kBob.
        CreateDatagramStack(kAlice, alice, kKey)->AddStatistics(second);
    }
    EXPECT_EQ(alice.closed, (std::vector<uint64_t>{kAlice, kBob})) << "the link closes with its stack";
    ASSERT_EQ(first.Size(), 21u);
    ASSERT_EQ(second.Size(), 21u);
    auto a = first.begin();
    for (auto b = second.begin(); b != second.end(); ++a, ++b)
        EXPECT_TRUE((*a).statistic == (*b).statistic);
    // The last of the 21 entries belongs to the LocalLoopbackDatagramConnection group.
    EXPECT_STREQ(first.Back().statistic->GetGroup().CStr(), "LocalLoopbackDatagramConnection");
}

TEST(ConnectionStack, MembersWithOneKeyTalkAndAnotherKeyIsBlocked)
{
    FakePeerHub hub;
    FakePeerNetwork aliceNetwork(hub, kAlice);
    FakePeerNetwork bobNetwork(hub, kBob);
    // Eve's network uses the same id as bob's.
    FakePeerNetwork eveNetwork(hub, kBob);
    const OwnerPtr<MessageRelay> alice(MakeRelay(CreateDatagramStack(kBob, aliceNetwork, kKey)));
    const OwnerPtr<MessageRelay> bob(MakeRelay(CreateDatagramStack(kAlice, bobNetwork, kKey)));
    const auto heard = MakeShared<MatchRecorder>();
    bob->Connect<MatchMessage>(heard);

    for (uint32_t sequence = 1; sequence <= 3; ++sequence)
        alice->Send(MatchMessage(sequence, kAlice, 0, ByteVector()));
    // One alice Update sends all three queued messages; bob handles one datagram per Update, so
    // three Updates deliver them in order.
    alice->Update();
    for (int i = 0; i < 3; ++i)
        bob->Update();
    EXPECT_EQ(heard->sequences, (std::vector<uint32_t>{1, 2, 3}));

    // A member framing with another key is blocked and counted.
    const SharedPtr<DatagramConnection> eveStack =
        CreateDatagramStack(kAlice, eveNetwork, PeerSecurityKey{kKey.low ^ 1, kKey.high});
    const OwnerPtr<MessageRelay> eve(MakeRelay(eveStack));
    const SharedPtr<DatagramConnection> aliceToEve = CreateDatagramStack(kBob, aliceNetwork, kKey);
    // A second stack from alice toward kBob sends a one-byte packet framed with kKey; eve's stack
    // cannot verify it, returns nothing and counts it blocked.
    aliceToEve->Send(DatagramPacket(reinterpret_cast<const uint8_t*>("\x0D"), 1));
    EXPECT_FALSE(eveStack->Receive());
    NetworkStatisticList figures;
    eveStack->AddStatistics(figures);
    float blocked = 0.0f;
    for (const NetworkStatisticValue& entry : figures)
        if (entry.statistic->GetName() == "NumTotalBlockedPackets")
            blocked = entry.value;
    EXPECT_EQ(blocked, 1.0f);
}

TEST(ConnectionStack, SecurityKeyComesFromItsSetting)
{
    struct Case
    {
        const char* setting;
        uint64_t expected;
    };
    // Read before any case applies the setting; each rejected setting must fall back to this key.
    const PeerSecurityKey builtIn = GetPeerSecurityKey();
    const uint64_t builtInKey = (uint64_t{builtIn.high} << 32) | builtIn.low;
    // Up to sixteen hex digits in either case become the 64-bit key, a short value like FF filling
    // only the low bits; non-hex text, seventeen digits and an empty string fall back to the
    // built-in key.
    const Case cases[] = {
        {"0123456789abcdef", 0x0123456789ABCDEFu},
        {"FF", 0xFFu},
        {"not hex", builtInKey},
        {"0123456789abcdef0", builtInKey}, // seventeen digits
        {"", builtInKey},
    };
    for (const Case& test : cases)
    {
        // The setting holds only for this iteration's scope.
        ScopedEnvironment setting("VANTORR_PEER_KEY", test.setting);
        const PeerSecurityKey key = GetPeerSecurityKey();
        EXPECT_EQ((uint64_t{key.high} << 32) | key.low, test.expected) << test.setting;
    }
}
