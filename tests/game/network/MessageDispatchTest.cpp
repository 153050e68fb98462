// The registry's index widths, the dispatcher's one-in, all-out update, and
// the relay's signals over a fake connection.

#include <gtest/gtest.h>

#include "fakes/FakeDatagramConnection.h"
#include "game/network/relay/MessageRelay.h"

#include <functional>
#include <utility>
#include <vector>

namespace
{
template <class T> class RecordingListener : public MessageListener<T>
{
public:
    // Keeps the address of each message heard, then runs the optional hook, which tests use to
    // record call order or send from inside dispatch.
    void OnMessage(const T& message) override
    {
        received.push_back(&message);
        if (onMessage)
            onMessage(message);
    }
    std::vector<const T*> received;
    std::function<void(const T&)> onMessage;
};

struct RelayBed
{
    // connection is declared before relay, so it is already built when the dispatcher is given it.
    RelayBed()
        : connection(MakeShared<FakeDatagramConnection>()),
          relay(OwnerPtr<MessageDispatcher>(new MessageDispatcher(connection)))
    {
    }
    SharedPtr<FakeDatagramConnection> connection;
    MessageRelay relay;
};

// Sends one message through a fresh relay and returns the first datagram written; at throws if
// Update sent nothing.
std::vector<uint8_t> Encode(const NetworkMessage& message)
{
    RelayBed bed;
    bed.relay.Send(message);
    bed.relay.Update();
    return bed.connection->sent.at(0);
}

class NullFactory : public MessageFactory
{
public:
    // Makes no messages; the registry test only needs factories to count types.
    OwnerPtr<NetworkMessage> Create(BitStream&) override { return OwnerPtr<NetworkMessage>(); }
};
} // namespace

TEST(MessageRegistry, IndexWidthGrowsPastEachPowerOfTwo)
{
    MessageRegistry registry;
    // Static storage gives seventeen distinct addresses to serve as type keys.
    static char tags[17];
    // The width is the bits needed to number the registered types: 1 type needs 0 bits, 2 need 1,
    // 3 to 4 need 2, 5 to 8 need 3, 9 to 16 need 4, and the seventeenth pushes it to 5.
    const uint32_t widths[] = {0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 5};
    for (uint32_t i = 0; i < 17; ++i)
    {
        registry.Register(MessageTypeKeyOf(&tags[i]), OwnerPtr<MessageFactory>(new NullFactory()),
                          OwnerPtr<MessageHandler>());
        EXPECT_EQ(registry.GetIndexWidth(), widths[i]) << i + 1 << " types";
    }
}

TEST(MessageRelay, EveryClassTravelsUnderItsIndex)
{
    RelayBed bed;
    // The relay registers sixteen message classes, so each index fits in four bits.
    EXPECT_EQ(bed.relay.GetDispatcher().GetRegistry().GetCount(), 16u);
    EXPECT_EQ(bed.relay.GetDispatcher().GetRegistry().GetIndexWidth(), 4u);
    // A match message's body starts with 1010.
    EXPECT_EQ(Encode(MatchMessage(0, 0, 0, ByteVector()))[0] & 0x0F, 10);
    // A message without fields fills its byte with the index alone, so the whole byte equals it;
    // messages with fields are masked to the low four bits.
    EXPECT_EQ(Encode(AckMessage())[0], 13);
    EXPECT_EQ(Encode(KickedMessage())[0], 11);
    EXPECT_EQ(Encode(RoomReopenedMessage())[0], 9);
    EXPECT_EQ(Encode(JoinRefusedMessage())[0], 2);
    // The two classes added later come last, so the others keep their indices.
    EXPECT_EQ(Encode(HeldSequenceMessage(0, 0))[0] & 0x0F, 14);
    EXPECT_EQ(Encode(RoomFailedMessage())[0], 15);
}

TEST(MessageRelay, UpdateDispatchesOneDatagramThenSendsEverythingQueued)
{
    RelayBed bed;
    const auto acks = MakeShared<RecordingListener<AckMessage>>();
    const auto kicks = MakeShared<RecordingListener<KickedMessage>>();
    bed.relay.Connect<AckMessage>(acks);
    bed.relay.Connect<KickedMessage>(kicks);

    // Send only queues the bodies; they leave during Update.
    bed.relay.Send(MemberLeftMessage(1));
    bed.relay.Send(MemberLeftMessage(2));
    EXPECT_TRUE(bed.connection->sent.empty()) << "nothing leaves before Update";

    // Two datagrams wait: an ack with index 13, then a kick with index 11.
    bed.connection->Queue({13});
    bed.connection->Queue({11});
    // The listener's reply leaves in the same Update, after the earlier bodies.
    acks->onMessage = [&](const AckMessage&)
    {
        EXPECT_TRUE(bed.connection->sent.empty()) << "the received message is dispatched first";
        bed.relay.Send(NewHostMessage(3));
    };
    // This Update dispatches the ack alone, then flushes the two MemberLeft bodies (index 4) and
    // the NewHost reply (index 12) queued from inside the listener.
    bed.relay.Update();
    EXPECT_EQ(acks->received.size(), 1u);
    EXPECT_EQ(kicks->received.size(), 0u) << "one datagram per Update";
    ASSERT_EQ(bed.connection->sent.size(), 3u);
    EXPECT_EQ(bed.connection->sent[0][0] & 0x0F, 4);
    EXPECT_EQ(bed.connection->sent[1][0] & 0x0F, 4);
    EXPECT_EQ(bed.connection->sent[2][0] & 0x0F, 12);

    // The next Update dispatches the waiting kick; nothing new was queued, so no datagram leaves.
    bed.relay.Update();
    EXPECT_EQ(kicks->received.size(), 1u);
    EXPECT_EQ(bed.connection->sent.size(), 3u);
}

TEST(MessageRelay, MalformedDatagramsAreDroppedWithoutDispatch)
{
    RelayBed bed;
    const auto matches = MakeShared<RecordingListener<MatchMessage>>();
    bed.relay.Connect<MatchMessage>(matches);
    const std::vector<uint8_t> whole = Encode(MatchMessage(1, 2, 0, ByteVector()));
    const std::vector<uint8_t> held = Encode(HeldSequenceMessage(1, 2));
    const std::vector<std::vector<uint8_t>> bad = {
        {14},                                                // a held sequence without its fields
        std::vector<uint8_t>(held.begin(), held.end() - 2),  // its number cut short
        {},                                                  // nothing at all
        std::vector<uint8_t>(whole.begin(), whole.end() - 1) // fields past the end
    };
    for (const auto& datagram : bad)
    {
        // Each datagram gets its own Update, since one datagram is dispatched per Update.
        bed.connection->Queue(datagram);
        bed.relay.Update();
    }
    EXPECT_EQ(matches->received.size(), 0u);
    // Each malformed datagram adds one to the drop count and none reaches the listener; the intact
    // message still dispatches afterwards.
    EXPECT_EQ(bed.relay.GetDispatcher().GetDroppedCount(), 4u);
    bed.connection->Queue(whole);
    bed.relay.Update();
    EXPECT_EQ(matches->received.size(), 1u);
}

TEST(MessageRelay, ListenersAreCalledInOrderAndHeldWeakly)
{
    RelayBed bed;
    std::vector<int> calls;
    auto first = MakeShared<RecordingListener<AckMessage>>();
    auto second = MakeShared<RecordingListener<AckMessage>>();
    first->onMessage = [&](const AckMessage&) { calls.push_back(1); };
    second->onMessage = [&](const AckMessage&) { calls.push_back(2); };
    bed.relay.Connect<AckMessage>(first);
    bed.relay.Connect<AckMessage>(second);
    // Connecting first again adds a second entry, so calls follow connection order with duplicates
    // kept.
    bed.relay.Connect<AckMessage>(first);

    bed.connection->Queue({13});
    bed.relay.Update();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1})) << "a listener connected twice hears twice";

    calls.clear();
    // Disconnect removes one of first's two entries, leaving one; disconnecting a listener never
    // connected changes nothing.
    bed.relay.Disconnect<AckMessage>(first);
    const auto stranger = MakeShared<RecordingListener<AckMessage>>();
    bed.relay.Disconnect<AckMessage>(stranger);
    // Dropping the last strong reference to second leaves the relay a dead weak entry that
    // dispatch skips.
    second = SharedPtr<RecordingListener<AckMessage>>();
    bed.connection->Queue({13});
    bed.relay.Update();
    EXPECT_EQ(calls, (std::vector<int>{1})) << "one disconnect removes one; a gone listener is skipped";
}
