// Host and client sessions of one room over in-process peer links: joins and
// refusals, the room state, match messages numbered per originator and
// forwarded by the host, resends until acknowledged, kicks, messages whose
// sender ids lie, and a client taking over when the host leaves a match.

#include <gtest/gtest.h>

#include "fakes/FakePeerNetwork.h"
#include "fakes/RecordingRoomEvents.h"
#include "fakes/ScriptedLobby.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/network/connection/ConnectionStack.h"
#include "game/network/dispatch/MessageDispatcher.h"
#include "game/network/messages/JoinRequestMessage.h"
#include "game/network/messages/MatchMessage.h"
#include "game/network/messages/MemberDataMessage.h"
#include "game/network/messages/NewHostMessage.h"
#include "game/network/session/ClientNetworkSession.h"
#include "game/network/session/HostNetworkSession.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr uint64_t kAnn = 0xA1;
constexpr uint64_t kBen = 0xB2;
constexpr uint64_t kCid = 0xC3;

ByteVector Bytes(std::initializer_list<uint8_t> values)
{
    ByteVector bytes;
    for (const uint8_t value : values)
        bytes.PushBack(value);
    return bytes;
}

std::vector<uint8_t> Plain(const ByteVector& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct Machine
{
    Machine(FakePeerHub& hub, uint64_t memberId, const WString& memberName)
        : id(memberId), name(memberName), network(hub, memberId), lobby(memberId, memberName),
          roomData(new RoomSessionData(network)), events(new RecordingRoomEvents)
    {
        events->ConnectTo(relay, SharedPtr<RoomEventListener>(events));
    }
    HostNetworkSession& Host() { return static_cast<HostNetworkSession&>(*session); }
    ClientNetworkSession& Client() { return static_cast<ClientNetworkSession&>(*session); }
    void Replace(OwnerPtr<NetworkSession> next)
    {
        if (session)
            session->DisconnectLobbyCallbacks();
        session = std::move(next);
        session->ConnectLobbyCallbacks();
    }

    uint64_t id;
    WString name;
    FakePeerNetwork network;
    ScriptedLobby lobby;
    RoomEventRelay relay;
    SharedPtr<RoomSessionData> roomData;
    SharedPtr<RecordingRoomEvents> events;
    OwnerPtr<NetworkSession> session;
};

class SessionTest : public testing::Test
{
protected:
    Machine& Create(uint64_t id, const WString& name)
    {
        Machine& machine = Add(id, name);
        room.Create(id, Seat(machine));
        machine.Replace(OwnerPtr<NetworkSession>(new HostNetworkSession(
            HostNetworkSession::Mode::NewRoom, machine.lobby, machine.relay, machine.roomData, 0)));
        machine.session->SetOwnMemberData(Bytes({1, 0}));
        machine.session->SetRoomSettingsBytes(Bytes({7, 7, 7}));
        return machine;
    }
    Machine& Join(uint64_t id, const WString& name, uint8_t data)
    {
        Machine& machine = Add(id, name);
        room.Enter(id, Seat(machine));
        machine.Replace(OwnerPtr<NetworkSession>(
            new ClientNetworkSession(machine.lobby, machine.relay, machine.roomData, Bytes({data}))));
        return machine;
    }
    // Frames on every machine whose session has no error.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            for (auto& [id, machine] : machines)
            {
                if (machine->session && !machine->session->HasError())
                    machine->session->Update();
            }
        }
    }
    // Writes a message into the link from one member to another, as if that
    // member's own stack had sent it.
    void Inject(uint64_t from, uint64_t to, const NetworkMessage& message)
    {
        FakePeerNetwork network(hub, from);
        network.Open(to);
        MessageRelay relay(OwnerPtr<MessageDispatcher>(
            new MessageDispatcher(CreateDatagramStack(to, network, GetPeerSecurityKey()))));
        relay.Send(message);
        relay.Flush();
    }
    // Ann hosts Ben and Cid, and starts the match.
    void StartMatchOfThree()
    {
        Machine& ann = Create(kAnn, u"Ann");
        Join(kBen, u"Ben", 0xBB);
        Join(kCid, u"Cid", 0xCC);
        Frames(10);
        ann.Host().StartMatch(Bytes({1}));
        Frames(3);
    }
    // Ann's machine goes quiet and leaves the lobby, which names Ben owner;
    // Ben's session takes over.
    void BenTakesOverFromAnn()
    {
        machines[kAnn]->session->SetError(NetworkSession::kErrorLeft);
        room.Depart(kAnn, kBen);
        Machine& ben = *machines[kBen];
        ben.Replace(OwnerPtr<NetworkSession>(new HostNetworkSession(HostNetworkSession::Mode::TakeOver,
                                                                    ben.lobby, ben.relay, ben.roomData,
                                                                    ben.session->GetOutgoingSequence())));
    }
    static std::vector<uint64_t> Senders(const Machine& machine)
    {
        std::vector<uint64_t> senders;
        for (const RecordingRoomEvents::Received& received : machine.events->matchMessages)
            senders.push_back(received.sender);
        return senders;
    }

    FakePeerHub hub;
    ScriptedRoom room;
    std::map<uint64_t, std::unique_ptr<Machine>> machines;

private:
    Machine& Add(uint64_t id, const WString& name)
    {
        machines[id] = std::make_unique<Machine>(hub, id, name);
        return *machines[id];
    }
    static ScriptedRoom::Seat Seat(Machine& machine)
    {
        ScriptedRoom::Seat seat;
        seat.lobby = &machine.lobby;
        seat.name = machine.name;
        return seat;
    }
};

TEST_F(SessionTest, MembersJoinAndLearnTheRoom)
{
    Machine& ann = Create(kAnn, u"Ann");
    Frames(1);
    EXPECT_EQ(ann.events->roomReady, std::vector<uint64_t>{kAnn});

    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Frames(1);
    // The join request waits for its acknowledgement.
    EXPECT_EQ(ben.roomData->resendQueue.Size(), 1u);
    Frames(4);
    EXPECT_EQ(ben.Client().GetJoinState(), 2);
    EXPECT_TRUE(ben.roomData->resendQueue.IsEmpty());
    EXPECT_EQ(ann.events->joined, std::vector<uint64_t>{kBen});
    EXPECT_EQ(ben.events->joinedSettings, (std::vector<uint8_t>{7, 7, 7}));
    EXPECT_EQ(ben.events->joinedMembers, (std::vector<uint64_t>{kAnn, kBen}));

    Machine& cid = Join(kCid, u"Cid", 0xCC);
    Frames(6);
    // The host is listed first, then the joined members with the newcomer.
    EXPECT_EQ(cid.events->joinedMembers, (std::vector<uint64_t>{kAnn, kBen, kCid}));
    // Ben hears of Cid once and connects to it; Cid knows Ben from the room state.
    EXPECT_EQ(ben.events->joined, std::vector<uint64_t>{kCid});
    ASSERT_TRUE(ben.session->FindPeer(kCid));
    EXPECT_EQ(Plain(ben.session->FindPeer(kCid)->GetMemberData()), (std::vector<uint8_t>{0xCC}));
    ASSERT_TRUE(cid.session->FindPeer(kBen));
    EXPECT_EQ(Plain(cid.session->FindPeer(kBen)->GetMemberData()), (std::vector<uint8_t>{0xBB}));
    EXPECT_EQ(Plain(cid.Client().GetHost()->GetMemberData()), (std::vector<uint8_t>{1, 0}));
    EXPECT_TRUE(cid.events->errors.empty());
}

TEST_F(SessionTest, RefusedJoinsEndTheJoinersSession)
{
    struct Case
    {
        bool closeRoom;
        bool listenerAccepts;
        size_t joinSignals;
    };
    for (const Case& c : {Case{true, true, 0}, Case{false, false, 1}})
    {
        SCOPED_TRACE(c.closeRoom ? "closed room" : "listener refuses");
        machines.clear();
        room = ScriptedRoom();
        Machine& ann = Create(kAnn, u"Ann");
        ann.events->acceptJoins = c.listenerAccepts;
        Frames(1);
        if (c.closeRoom)
            ann.Host().StartMatch(Bytes({5}));
        Machine& ben = Join(kBen, u"Ben", 0xBB);
        Frames(5);
        EXPECT_EQ(ben.session->GetError(), NetworkSession::kErrorJoinRefused);
        EXPECT_EQ(ann.events->joined.size(), c.joinSignals);
        ASSERT_TRUE(ann.session->FindPeer(kBen));
        EXPECT_FALSE(ann.session->FindPeer(kBen)->HasMemberData());
        // The refusal came after the acknowledgement of the request.
        EXPECT_TRUE(ben.roomData->resendQueue.IsEmpty());
    }
}

TEST_F(SessionTest, MatchMessagesReachEveryMemberNumberedPerOriginator)
{
    Machine& ann = Create(kAnn, u"Ann");
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Machine& cid = Join(kCid, u"Cid", 0xCC);
    Frames(10);
    ann.Host().StartMatch(Bytes({9, 9}));
    Frames(3);
    EXPECT_EQ(cid.events->starts, (std::vector<std::vector<uint8_t>>{{9, 9}}));

    ben.session->SendMatchMessage(0, Bytes({1}));
    ben.session->SendMatchMessage(0, Bytes({2}));
    ann.session->SendMatchMessage(0, Bytes({3}));
    cid.session->SendMatchMessage(1, Bytes({4}));
    Frames(12);

    EXPECT_EQ(Senders(ann), (std::vector<uint64_t>{kBen, kCid, kBen}));
    EXPECT_EQ(Senders(cid), (std::vector<uint64_t>{kAnn, kBen, kBen}));
    EXPECT_EQ(Senders(ben), (std::vector<uint64_t>{kAnn, kCid}));
    EXPECT_EQ(cid.events->matchMessages[1].payload, std::vector<uint8_t>{1});
    EXPECT_EQ(ben.events->matchMessages[1].kind, 1u);
    // Every client message was acknowledged once.
    EXPECT_TRUE(ben.roomData->resendQueue.IsEmpty());
    EXPECT_TRUE(cid.roomData->resendQueue.IsEmpty());
    for (auto& [id, machine] : machines)
        EXPECT_FALSE(machine->session->HasError()) << id;
}

TEST_F(SessionTest, RepeatsAreDroppedAndGapsFail)
{
    Machine& ann = Create(kAnn, u"Ann");
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Frames(6);
    ann.session->SendMatchMessage(0, Bytes({1}));
    Frames(3);
    // The host's message 1 again: a repeat, dropped without harm.
    Inject(kAnn, kBen, MatchMessage(1, kAnn, 0, Bytes({1})));
    Frames(3);
    EXPECT_EQ(ben.events->matchMessages.size(), 1u);
    EXPECT_FALSE(ben.session->HasError());
    // Number 3 after 1: one was lost.
    Inject(kAnn, kBen, MatchMessage(3, kAnn, 0, Bytes({3})));
    Frames(3);
    EXPECT_EQ(ben.session->GetError(), NetworkSession::kErrorNetworkFailure);
    EXPECT_EQ(ben.events->matchMessages.size(), 1u);
}

TEST_F(SessionTest, MessagesNamingAnotherMemberAreDropped)
{
    Machine& ann = Create(kAnn, u"Ann");
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Machine& cid = Join(kCid, u"Cid", 0xCC);
    Frames(10);
    // Ben writes a match message as if Cid had sent it, member data for Cid,
    // and a join request in Cid's name.
    Inject(kBen, kAnn, MatchMessage(1, kCid, 0, Bytes({6})));
    Inject(kBen, kAnn, MemberDataMessage(kCid, Bytes({6}), false));
    Inject(kBen, kAnn, JoinRequestMessage(kCid, u"Cid", Bytes({6})));
    // Ben tells Cid, directly, that it forwards for the host and that it is the host now.
    Inject(kBen, kCid, MatchMessage(1, kAnn, 0, Bytes({6})));
    Inject(kBen, kCid, NewHostMessage(kBen));
    Frames(12);
    EXPECT_TRUE(ann.events->matchMessages.empty());
    EXPECT_TRUE(ann.events->memberData.empty());
    EXPECT_EQ(ann.events->joined, (std::vector<uint64_t>{kBen, kCid}));
    EXPECT_TRUE(cid.events->matchMessages.empty());
    EXPECT_EQ(cid.Client().GetHost()->GetId(), kAnn);
    EXPECT_EQ(Plain(ann.session->FindPeer(kCid)->GetMemberData()), (std::vector<uint8_t>{0xCC}));
    EXPECT_FALSE(ann.session->HasError());
    EXPECT_FALSE(cid.session->HasError());
    // Cid's real messages still count from 1.
    cid.session->SendMatchMessage(0, Bytes({1}));
    Frames(4);
    EXPECT_EQ(Senders(ann), std::vector<uint64_t>{kCid});
    EXPECT_EQ(Senders(ben), std::vector<uint64_t>{kCid});
}

TEST_F(SessionTest, MemberDataIsAcknowledgedAnsweredAndForwarded)
{
    Machine& ann = Create(kAnn, u"Ann");
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Machine& cid = Join(kCid, u"Cid", 0xCC);
    Frames(10);
    ben.session->SendMessage(MakeOwned<MemberDataMessage>(kBen, Bytes({0xB3}), true));
    Frames(5);
    EXPECT_EQ(ben.events->handshakes, 1);
    EXPECT_TRUE(ben.roomData->resendQueue.IsEmpty());
    EXPECT_EQ(Plain(ann.session->FindPeer(kBen)->GetMemberData()), (std::vector<uint8_t>{0xB3}));
    EXPECT_EQ(cid.events->memberData, std::vector<uint64_t>{kBen});

    ann.events->acceptMemberData = false;
    ben.session->SendMessage(MakeOwned<MemberDataMessage>(kBen, Bytes({0xB4}), true));
    Frames(5);
    EXPECT_EQ(ben.events->errors, std::vector<uint32_t>{9});
    EXPECT_EQ(Plain(ann.session->FindPeer(kBen)->GetMemberData()), (std::vector<uint8_t>{0xB3}));
    EXPECT_EQ(cid.events->memberData.size(), 1u);
}

// A host room seats a newcomer (gives it its seat's data) while admitting it;
// the member's later data and match messages must still be heard.
TEST_F(SessionTest, AMemberSeatedWhileJoiningIsStillHeard)
{
    Machine& ann = Create(kAnn, u"Ann");
    ann.events->onJoined = [&ann](uint64_t memberId) { ann.session->SetMemberData(memberId, Bytes({0x5E})); };
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Frames(10);
    EXPECT_EQ(Plain(ann.session->FindPeer(kBen)->GetMemberData()), (std::vector<uint8_t>{0x5E}));
    ben.session->SendMessage(MakeOwned<MemberDataMessage>(kBen, Bytes({0xB3}), true));
    ben.session->SendMatchMessage(0, Bytes({1}));
    Frames(5);
    EXPECT_EQ(ann.events->memberData, std::vector<uint64_t>{kBen});
    EXPECT_EQ(Plain(ann.session->FindPeer(kBen)->GetMemberData()), (std::vector<uint8_t>{0xB3}));
    EXPECT_EQ(Senders(ann), std::vector<uint64_t>{kBen});
}

TEST_F(SessionTest, ClientKeepsMessagesUntilTheHostAcknowledges)
{
    Machine& ann = Create(kAnn, u"Ann");
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Frames(6);
    ben.session->SendMatchMessage(0, Bytes({1}));
    ben.session->SendMatchMessage(0, Bytes({2}));
    ben.session->Update();
    EXPECT_EQ(ben.roomData->resendQueue.Size(), 2u);
    ann.session->Update();
    ben.session->Update();
    EXPECT_EQ(ben.roomData->resendQueue.Size(), 1u);
    Frames(3);
    EXPECT_TRUE(ben.roomData->resendQueue.IsEmpty());
    EXPECT_EQ(ann.events->matchMessages.size(), 2u);
}

TEST_F(SessionTest, DeadMemberIsKickedOnceAndDepartsWithTheLobby)
{
    Machine& ann = Create(kAnn, u"Ann");
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Machine& cid = Join(kCid, u"Cid", 0xCC);
    Frames(10);
    ann.network.states[kBen] = Platform::PeerLinkState::Failed;
    Frames(3);
    EXPECT_TRUE(ann.session->FindPeer(kBen)->IsKicked());
    EXPECT_EQ(ben.session->GetError(), NetworkSession::kErrorKicked);
    const auto wire = std::make_pair(kAnn, kBen);
    const size_t sent = hub.wires[wire].size();
    Frames(5);
    EXPECT_EQ(hub.wires[wire].size(), sent); // no second kick

    room.Depart(kBen);
    Frames(4);
    EXPECT_FALSE(ann.session->HasPeer(kBen));
    EXPECT_EQ(ann.events->left, std::vector<uint64_t>{kBen});
    EXPECT_EQ(cid.events->left, std::vector<uint64_t>{kBen});
    EXPECT_FALSE(cid.session->HasPeer(kBen));
}

// While the lobby's store cannot be reached the lobby reports no departure,
// however long ago the member went: the host takes a member whose link died
// as gone, and a late report of the lobby changes nothing.
TEST_F(SessionTest, WithTheLobbyStoreUnreachableADeadMemberDepartsAtOnce)
{
    StartMatchOfThree();
    Machine& ann = *machines[kAnn];
    Machine& cid = *machines[kCid];
    ann.lobby.storeReachable = false;
    ann.network.states[kBen] = Platform::PeerLinkState::Failed;
    Frames(4);
    EXPECT_FALSE(ann.session->HasPeer(kBen));
    EXPECT_EQ(ann.events->left, std::vector<uint64_t>{kBen});
    EXPECT_EQ(cid.events->left, std::vector<uint64_t>{kBen});
    EXPECT_FALSE(cid.session->HasPeer(kBen));

    ann.lobby.storeReachable = true;
    room.Depart(kBen);
    Frames(4);
    EXPECT_EQ(ann.events->left.size(), 1u);
    EXPECT_EQ(cid.events->left.size(), 1u);
    EXPECT_FALSE(ann.session->HasError());
    EXPECT_FALSE(cid.session->HasError());
}

// A member who leaves the room right after sending still gets its message
// out: what its session had queued leaves before the links close.
TEST_F(SessionTest, WhatALeavingHostQueuedStillLeaves)
{
    Machine& ann = Create(kAnn, u"Ann");
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Frames(6);
    ann.Host().StartMatch(Bytes({1}));
    Frames(3);
    ann.session->SendMatchMessage(0, Bytes({5}));
    ann.session.Reset();
    ann.roomData = SharedPtr<RoomSessionData>();
    Frames(3);
    ASSERT_EQ(ben.events->matchMessages.size(), 1u);
    EXPECT_EQ(ben.events->matchMessages[0].payload, std::vector<uint8_t>{5});
    EXPECT_EQ(ann.network.closed, std::vector<uint64_t>{kBen});
}

// Queues that would grow without end give up on who does not keep up: a
// client whose host acknowledges nothing takes the host as gone, and a
// member's queue of messages to forward is emptied once full (its member is
// then kicked).
TEST_F(SessionTest, QueuesPastTheirBoundsGiveUpOnTheLaggard)
{
    Machine& ann = Create(kAnn, u"Ann");
    Machine& ben = Join(kBen, u"Ben", 0xBB);
    Frames(6);
    ann.Host().StartMatch(Bytes({1}));
    Frames(3);
    for (size_t i = 0; i < ClientNetworkSession::kMaxUnacknowledged; ++i)
        ben.session->SendMatchMessage(0, Bytes({2}));
    ben.session->Update();
    EXPECT_FALSE(ben.session->HasError());
    ben.session->SendMatchMessage(0, Bytes({2}));
    ben.session->Update();
    EXPECT_EQ(NetworkSession::kErrorNetworkFailure, ben.session->GetError());

    NetworkPeer& peer = *ann.session->FindPeer(kBen);
    for (size_t i = 0; i < NetworkPeer::kMaxHeld; ++i)
        ASSERT_TRUE(peer.Hold(MakeOwned<MatchMessage>(1, kAnn, 0, Bytes({3}))));
    EXPECT_FALSE(peer.Hold(MakeOwned<MatchMessage>(1, kAnn, 0, Bytes({3}))));
    EXPECT_EQ(0u, peer.GetHeldCount());
}

TEST_F(SessionTest, ClientTakesOverWhenTheHostLeavesAMatch)
{
    StartMatchOfThree();
    Machine& ann = *machines[kAnn];
    Machine& ben = *machines[kBen];
    Machine& cid = *machines[kCid];
    ann.session->SendMatchMessage(0, Bytes({10}));
    ben.session->SendMatchMessage(0, Bytes({20}));
    Frames(8);
    ASSERT_EQ(cid.events->matchMessages.size(), 2u);

    // Ann's machine goes quiet with Ben's next message unacknowledged.
    ben.session->SendMatchMessage(0, Bytes({21}));
    ben.session->Update();
    BenTakesOverFromAnn();
    Frames(10);
    // Cid follows Ben, hears the lost message once and Ann's departure.
    EXPECT_EQ(cid.Client().GetHost()->GetId(), kBen);
    EXPECT_EQ(Senders(cid), (std::vector<uint64_t>{kAnn, kBen, kBen}));
    EXPECT_EQ(cid.events->matchMessages.back().payload, std::vector<uint8_t>{21});
    EXPECT_EQ(cid.events->left, std::vector<uint64_t>{kAnn});
    EXPECT_FALSE(ben.session->HasPeer(kAnn));

    // Play goes on, both ways, each still numbered by its originator.
    ben.session->SendMatchMessage(0, Bytes({22}));
    cid.session->SendMatchMessage(0, Bytes({30}));
    Frames(8);
    EXPECT_EQ(cid.events->matchMessages.back().payload, std::vector<uint8_t>{22});
    ASSERT_FALSE(ben.events->matchMessages.empty());
    EXPECT_EQ(ben.events->matchMessages.back().payload, std::vector<uint8_t>{30});
    EXPECT_TRUE(cid.roomData->resendQueue.IsEmpty());
    EXPECT_FALSE(ben.session->HasError());
    EXPECT_FALSE(cid.session->HasError());
}

// The host acknowledged a client's message and left before forwarding it: the
// client sends the member who takes over its acknowledged messages again, so
// the new host gets the lost one (and drops the rest by number) instead of
// seeing a gap at the client's next message.
TEST_F(SessionTest, AMessageTheOldHostAcknowledgedButNeverForwardedReachesTheNewHost)
{
    StartMatchOfThree();
    Machine& ann = *machines[kAnn];
    Machine& ben = *machines[kBen];
    Machine& cid = *machines[kCid];
    cid.session->SendMatchMessage(0, Bytes({30}));
    Frames(8);
    ASSERT_EQ(ben.events->matchMessages.size(), 1u);

    // Ann takes Cid's next message and acknowledges it, and her machine goes
    // quiet before the copy for Ben leaves it.
    cid.session->SendMatchMessage(0, Bytes({31}));
    cid.session->Update();
    ann.session->Update();
    cid.session->Update();
    ASSERT_TRUE(cid.roomData->resendQueue.IsEmpty()) << "Ann acknowledged it";
    BenTakesOverFromAnn();
    Frames(10);
    ASSERT_EQ(cid.Client().GetHost()->GetId(), kBen);
    ASSERT_EQ(ben.events->matchMessages.size(), 2u);
    EXPECT_EQ(ben.events->matchMessages.back().payload, std::vector<uint8_t>{31});

    cid.session->SendMatchMessage(0, Bytes({32}));
    Frames(8);
    EXPECT_EQ(ben.events->matchMessages.back().payload, std::vector<uint8_t>{32});
    EXPECT_EQ(Senders(ben), (std::vector<uint64_t>{kCid, kCid, kCid}));
    EXPECT_TRUE(cid.roomData->resendQueue.IsEmpty());
    EXPECT_FALSE(ben.session->HasError());
    EXPECT_FALSE(cid.session->HasError());
}

// The host's own last message reached only one of the two members before the
// host went quiet. Whoever takes over, the members never play on with two
// boards: they end up with the same messages, or every session ends with the
// network failure.
TEST_F(SessionTest, AHostMessageHeldByOnlySomeMembersNeverSplitsTheBoards)
{
    struct Case
    {
        const char* name;
        uint64_t missedBy;
        bool matchEnds;
    };
    for (const Case& c : {Case{"the member who takes over has it", kCid, false},
                          Case{"only the member who stays a client has it", kBen, true}})
    {
        SCOPED_TRACE(c.name);
        machines.clear();
        hub = FakePeerHub();
        room = ScriptedRoom();
        StartMatchOfThree();
        Machine& ann = *machines[kAnn];
        Machine& ben = *machines[kBen];
        Machine& cid = *machines[kCid];
        ann.session->SendMatchMessage(0, Bytes({10}));
        Frames(8);
        ann.session->SendMatchMessage(0, Bytes({11}));
        ann.session->Update();
        // The copy for one member never leaves Ann's machine.
        auto& wire = hub.wires[std::make_pair(kAnn, c.missedBy)];
        ASSERT_FALSE(wire.empty());
        wire.pop_back();
        Frames(4);
        BenTakesOverFromAnn();
        Frames(12);

        if (c.matchEnds)
        {
            EXPECT_EQ(ben.session->GetError(), NetworkSession::kErrorNetworkFailure);
            EXPECT_EQ(cid.session->GetError(), NetworkSession::kErrorNetworkFailure);
            continue;
        }
        EXPECT_FALSE(ben.session->HasError());
        EXPECT_FALSE(cid.session->HasError());
        ASSERT_EQ(ben.events->matchMessages.size(), cid.events->matchMessages.size());
        for (size_t i = 0; i < ben.events->matchMessages.size(); ++i)
            EXPECT_EQ(ben.events->matchMessages[i].payload, cid.events->matchMessages[i].payload) << i;
        EXPECT_EQ(cid.events->matchMessages.back().payload, std::vector<uint8_t>{11});
    }
}
} // namespace
