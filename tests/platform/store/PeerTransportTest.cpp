// Peer transports on loopback: the ticket handshake, packets of every size in
// order through injected loss, duplication and reordering, tickets that do
// not verify, and the link clocks on a fake clock.

#include <gtest/gtest.h>

#include "fakes/FakeClock.h"
#include "platform/store/PeerTransport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace Platform;

namespace
{
constexpr uint64_t kAlice = 0xA11CE;
constexpr uint64_t kBob = 0xB0B;
constexpr uint64_t kLobby = 42;

// Polls done every 2 ms against the steady clock, returning false once the given seconds pass; it
// measures real time and so does not move with a FakeClock.
bool WaitFor(const std::function<bool()>& done, double seconds = 5.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// One lobby participant with a freshly generated identity and a started transport; a failed Start
// is recorded as a test failure, but construction still finishes.
struct Member
{
    Member(uint64_t id, PeerFaults faults = {})
    {
        identity.Generate();
        PeerTransport::Config config;
        config.localId = id;
        config.lobbyId = kLobby;
        config.faults = faults;
        // identity is declared before transport, so it is built before the transport that is given
        // it and destroyed after it.
        transport = std::make_unique<PeerTransport>(identity, config);
        EXPECT_TRUE(transport->Start());
    }
    PeerIdentity identity;
    std::unique_ptr<PeerTransport> transport;
};

// Both directions must be set, since each side checks the other's traffic against the endpoint and
// public key it has listed for that id.
void Introduce(Member& a, uint64_t aId, Member& b, uint64_t bId)
{
    a.transport->SetMember(bId, b.transport->GetEndpoint(), b.identity.GetPublicKey());
    b.transport->SetMember(aId, a.transport->GetEndpoint(), a.identity.GetPublicKey());
}

std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    // Each byte is seed + 7i + i/251 cut to 8 bits, so packets with different seeds differ; for
    // example, with seed 1, byte 0 is 1 and byte 1 is 8.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

// Sends packets of the given sizes from one side and checks the other
// receives them whole and in order.
void ExpectDelivered(PeerTransport& from, uint64_t fromId, PeerTransport& to, uint64_t toId,
                     const std::vector<size_t>& sizes)
{
    // Every packet is sent before any is received, so the transport has to queue several packets;
    // the index serves as both seed and position, so the content alone shows the order.
    for (size_t i = 0; i < sizes.size(); ++i)
        ASSERT_TRUE(from.Send(toId, Pattern(sizes[i], uint8_t(i)).data(), sizes[i])) << i;
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        std::vector<uint8_t> packet;
        // The long wait leaves room for retransmissions when faults are injected.
        ASSERT_TRUE(WaitFor([&] { return to.Receive(fromId, packet); }, 20.0)) << "packet " << i;
        EXPECT_EQ(packet, Pattern(sizes[i], uint8_t(i))) << "packet " << i;
    }
}
} // namespace

TEST(PeerTransport, MembersExchangePacketsOfEverySizeInOrder)
{
    Member alice(kAlice);
    Member bob(kBob);
    Introduce(alice, kAlice, bob, kBob);
    ASSERT_TRUE(alice.transport->Open(kBob));
    ASSERT_TRUE(bob.transport->Open(kAlice));
    // Open refuses an id that no SetMember call has listed.
    EXPECT_FALSE(alice.transport->Open(0x999)) << "not in the directory";
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return alice.transport->GetState(kBob) == PeerLinkState::Accepted &&
                   bob.transport->GetState(kAlice) == PeerLinkState::Accepted;
        }));
    ExpectDelivered(*alice.transport, kAlice, *bob.transport, kBob,
                    {0, 1, 1100, 1101, 5000, PeerTransport::kMaxPacketSize});
    ExpectDelivered(*bob.transport, kBob, *alice.transport, kAlice, {3, 2400});
    const std::vector<uint8_t> tooBig(PeerTransport::kMaxPacketSize + 1);
    EXPECT_FALSE(alice.transport->Send(kBob, tooBig.data(), tooBig.size()));
    // On a link without injected faults, neither side drops a single datagram.
    EXPECT_EQ(alice.transport->GetDroppedDatagrams() + bob.transport->GetDroppedDatagrams(), 0u);
}

TEST(PeerTransport, LossDuplicationAndReorderingUnderneathChangeNothingAbove)
{
    // Both members get the same fault settings, so traffic in both directions is disturbed.
    const PeerFaults faults{0.2, 0.2, 0.2, 7};
    Member alice(kAlice, faults);
    Member bob(kBob, faults);
    Introduce(alice, kAlice, bob, kBob);
    alice.transport->Open(kBob);
    bob.transport->Open(kAlice);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return alice.transport->GetState(kBob) == PeerLinkState::Accepted &&
                   bob.transport->GetState(kAlice) == PeerLinkState::Accepted;
        }));
    std::vector<size_t> sizes;
    // Sizes run from 0 to 2999 in an irregular order; for example, i = 31 gives 3007 % 3000 = 7.
    for (size_t i = 0; i < 40; ++i)
        sizes.push_back(i * 97 % 3000);
    ExpectDelivered(*alice.transport, kAlice, *bob.transport, kBob, sizes);
    ExpectDelivered(*bob.transport, kBob, *alice.transport, kAlice, sizes);
}

TEST(PeerTransport, TicketsThatDoNotVerifyAreDroppedAndStrangersGetNoAnswer)
{
    Member bob(kBob);
    Member alice(kAlice);
    // Mallory uses Alice's id but a key of its own, so its tickets carry Alice's id under a
    // signature that does not match.
    Member mallory(kAlice); // claims to be Alice, signs with its own key
    // Bob knows Alice's key but is told Alice listens where Mallory does.
    bob.transport->SetMember(kAlice, mallory.transport->GetEndpoint(), alice.identity.GetPublicKey());
    mallory.transport->SetMember(kBob, bob.transport->GetEndpoint(), bob.identity.GetPublicKey());
    bob.transport->Open(kAlice);
    mallory.transport->Open(kBob);
    // Waiting until Bob has dropped at least two datagrams shows that Mallory's traffic arrived
    // and was refused.
    ASSERT_TRUE(WaitFor([&] { return bob.transport->GetDroppedDatagrams() >= 2; }));
    EXPECT_EQ(bob.transport->GetState(kAlice), PeerLinkState::Pending);
    // Whatever Mallory sends, Bob hands nothing up.
    const uint8_t data[] = {1, 2, 3};
    mallory.transport->Send(kBob, data, sizeof(data));
    // A fixed sleep is used because the absence of a packet cannot be waited for.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<uint8_t> packet;
    EXPECT_FALSE(bob.transport->Receive(kAlice, packet));

    // The real Alice, from an endpoint Bob does not list, is not answered.
    alice.transport->SetMember(kBob, bob.transport->GetEndpoint(), bob.identity.GetPublicKey());
    alice.transport->Open(kBob);
    // After 300 ms of real time both sides are still Pending, which shows Alice got no reply at
    // all.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(alice.transport->GetState(kBob), PeerLinkState::Pending);
    EXPECT_EQ(bob.transport->GetState(kAlice), PeerLinkState::Pending);
}

TEST(PeerTransport, LinkClocksFailASilentMember)
{
    // The fake clock is set up before Alice, so every Advance below moves the time her link clocks
    // measure.
    FakeClock clock;
    Member alice(kAlice);
    {
        // Nobody listens where Bob is said to be: no ticket ever comes.
        Member nobody(kBob);
        alice.transport->SetMember(kBob, nobody.transport->GetEndpoint(), nobody.identity.GetPublicKey());
    }
    alice.transport->Open(kBob);
    // Pending at 29.9 s and Failed once 30.0 s is reached shows a handshake bound of 30 s, with
    // the limit itself failing.
    clock.Advance(29.9);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(alice.transport->GetState(kBob), PeerLinkState::Pending);
    clock.Advance(0.1);
    // The change after reaching the bound comes on the transport's own schedule, hence the polling
    // in real time.
    EXPECT_TRUE(WaitFor([&] { return alice.transport->GetState(kBob) == PeerLinkState::Failed; }));

    // A member heard once and then silent is gone 10 s later.
    Member carol(0xC);
    Introduce(alice, kAlice, carol, 0xC);
    alice.transport->Open(0xC);
    carol.transport->Open(kAlice);
    ASSERT_TRUE(WaitFor([&] { return alice.transport->GetState(0xC) == PeerLinkState::Accepted; }));
    ASSERT_TRUE(WaitFor([&] { return carol.transport->GetState(kAlice) == PeerLinkState::Accepted; }));
    // Let the last acknowledgements cross, then Carol falls silent.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Destroying Carol's transport stops all of her traffic without telling Alice.
    carol.transport.reset();
    // The 9.9 s and 0.1 s steps together make the 10 s of silence after which Alice marks Carol as
    // Failed.
    clock.Advance(9.9);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(alice.transport->GetState(0xC), PeerLinkState::Accepted);
    clock.Advance(0.1);
    EXPECT_TRUE(WaitFor([&] { return alice.transport->GetState(0xC) == PeerLinkState::Failed; }));
}
