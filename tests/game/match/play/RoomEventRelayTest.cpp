// The room event hub: verdicts on joins and member data, and listeners that
// leave during an emit or without disconnecting.

#include <gtest/gtest.h>

#include "game/match/play/RoomEventRelay.h"

#include <functional>
#include <vector>

namespace
{
// Gives the same fixed verdict to both join and member-data events: 1 accepts, 0 rejects, and a
// negative value keeps what earlier listeners wrote.
class Verdict : public RoomEventListener
{
public:
    explicit Verdict(int verdict) : m_verdict(verdict) {}
    void OnMemberJoined(uint64_t, const WString&, ByteReader*, bool* accepted) override { Decide(accepted); }
    void OnMemberDataBytes(uint64_t, ByteReader*, bool* accepted) override { Decide(accepted); }

private:
    // -1 leaves the flag alone.
    void Decide(bool* accepted)
    {
        if (m_verdict >= 0)
            *accepted = m_verdict == 1;
    }
    int m_verdict;
};

// Records each RoomReady id, then runs onCall so that a test can act on the relay from inside an
// emit.
class Calls : public RoomEventListener
{
public:
    void OnRoomReady(uint64_t localId) override
    {
        ids.push_back(localId);
        if (onCall)
            onCall();
    }
    std::vector<uint64_t> ids;
    std::function<void()> onCall;
};
} // namespace

TEST(RoomEventRelay, TheLastListenerThatWritesTheVerdictDecides)
{
    struct Case
    {
        std::vector<int> verdicts;
        bool accepted;
    };
    // Cases traced: with no listeners the emit returns true; with {1, 0, -1} the first listener
    // writes true, the second false and the third leaves it, giving false.
    const Case cases[] = {
        {{}, true}, {{0}, false}, {{0, -1}, false}, {{0, 1}, true}, {{1, 0, -1}, false},
    };
    ByteReader data;
    for (const Case& test : cases)
    {
        RoomEventRelay relay;
        // Holds each case's listeners for the length of the case.
        std::vector<SharedPtr<RoomEventListener>> listeners;
        for (int verdict : test.verdicts)
        {
            listeners.push_back(MakeShared<Verdict>(verdict));
            relay.MembersJoined().Connect(listeners.back());
            relay.MemberData().Connect(listeners.back());
        }
        // Each listener joined both hubs, so both emits are expected to give the same result.
        EXPECT_EQ(relay.EmitMemberJoined(1, WString(u"A"), data), test.accepted);
        EXPECT_EQ(relay.EmitMemberDataBytes(1, data), test.accepted);
    }
}

TEST(RoomEventRelay, ListenersLeavingDuringAnEmitOrWithoutDisconnecting)
{
    RoomEventRelay relay;
    auto first = MakeShared<Calls>();
    auto second = MakeShared<Calls>();
    auto third = MakeShared<Calls>();
    // Base-typed handles, which is the form Disconnect is given inside the hook.
    SharedPtr<RoomEventListener> firstListener = first;
    SharedPtr<RoomEventListener> secondListener = second;
    // The first disconnects itself and the second; both calls of this emit still happen.
    first->onCall = [&]
    {
        relay.RoomReady().Disconnect(firstListener);
        relay.RoomReady().Disconnect(secondListener);
    };
    relay.RoomReady().Connect(first);
    relay.RoomReady().Connect(second);
    relay.RoomReady().Connect(third);
    EXPECT_EQ(relay.GetListenerCount(), 3u);
    // Emit 7 reaches all three listeners, even though the first disconnects itself and the second
    // during it; emit 8 reaches only the third.
    relay.EmitRoomReady(7);
    relay.EmitRoomReady(8);
    EXPECT_EQ(first->ids, std::vector<uint64_t>{7});
    EXPECT_EQ(second->ids, std::vector<uint64_t>{7});
    EXPECT_EQ((third->ids), (std::vector<uint64_t>{7, 8}));

    // A listener destroyed without disconnecting is skipped.
    third = SharedPtr<Calls>();
    relay.EmitRoomReady(9);
    // Only the third's entry is gone from the relay, yet one listener is still counted after the
    // emit.
    EXPECT_EQ(relay.GetListenerCount(), 1u);
}
