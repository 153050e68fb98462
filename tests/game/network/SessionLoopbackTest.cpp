// A host and a client session on real peer transports over 127.0.0.1: the
// lobby fills the transports' directories, the client joins through the
// ticket handshake, and match messages travel both ways through the whole
// connection stack.

#include <gtest/gtest.h>

#include "fakes/RecordingRoomEvents.h"
#include "fakes/ScriptedLobby.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/network/connection/NetworkSettings.h"
#include "game/network/session/ClientNetworkSession.h"
#include "game/network/session/HostNetworkSession.h"
#include "platform/store/PeerTransport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr uint64_t kLobby = 77;

struct LoopbackMachine
{
    LoopbackMachine(uint64_t memberId, const WString& memberName)
        : id(memberId), name(memberName), lobby(id, name)
    {
        identity.Generate();
        Platform::PeerTransport::Config config;
        config.localId = id;
        config.lobbyId = kLobby;
        transport = std::make_unique<Platform::PeerTransport>(identity, config);
        EXPECT_TRUE(transport->Start());
        roomData = SharedPtr<RoomSessionData>(new RoomSessionData(*transport));
        events->ConnectTo(relay, SharedPtr<RoomEventListener>(events));
    }
    ScriptedRoom::Seat Seat()
    {
        ScriptedRoom::Seat seat;
        seat.lobby = &lobby;
        seat.transport = transport.get();
        seat.key = identity.GetPublicKey();
        seat.name = name;
        return seat;
    }

    uint64_t id;
    WString name;
    Platform::PeerIdentity identity;
    std::unique_ptr<Platform::PeerTransport> transport;
    ScriptedLobby lobby;
    RoomEventRelay relay;
    SharedPtr<RoomSessionData> roomData;
    SharedPtr<RecordingRoomEvents> events{new RecordingRoomEvents};
    OwnerPtr<NetworkSession> session;
};

// Runs frames of the machines' sessions until done holds, for at most 10 s;
// false when the time ran out or a session failed.
bool RunUntil(const std::vector<LoopbackMachine*>& machines, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        for (LoopbackMachine* machine : machines)
        {
            if (machine->session->HasError())
                return false;
            machine->session->Update();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

ByteVector Byte(uint8_t value)
{
    ByteVector bytes;
    bytes.PushBack(value);
    return bytes;
}

// The client enters the room and joins the host's session.
void Join(LoopbackMachine& host, LoopbackMachine& client, ScriptedRoom& room)
{
    room.Enter(client.id, client.Seat());
    client.session = OwnerPtr<NetworkSession>(
        new ClientNetworkSession(client.lobby, client.relay, client.roomData, Byte(2)));
    client.session->ConnectLobbyCallbacks();
    ASSERT_TRUE(
        RunUntil({&host, &client},
                 [&] { return static_cast<ClientNetworkSession&>(*client.session).GetJoinState() == 2; }));
}

// The host opens the room, the clients join it, the host starts the match.
void JoinAndStart(LoopbackMachine& host, const std::vector<LoopbackMachine*>& clients, ScriptedRoom& room)
{
    room.Create(host.id, host.Seat());
    host.session = OwnerPtr<NetworkSession>(
        new HostNetworkSession(HostNetworkSession::Mode::NewRoom, host.lobby, host.relay, host.roomData, 0));
    host.session->ConnectLobbyCallbacks();
    host.session->SetOwnMemberData(Byte(1));
    for (LoopbackMachine* client : clients)
        ASSERT_NO_FATAL_FAILURE(Join(host, *client, room));
    static_cast<HostNetworkSession&>(*host.session).StartMatch(Byte(3));
    // A client numbers its match messages afresh when it hears the start.
    std::vector<LoopbackMachine*> everyone{&host};
    everyone.insert(everyone.end(), clients.begin(), clients.end());
    ASSERT_TRUE(RunUntil(everyone,
                         [&]
                         {
                             for (LoopbackMachine* client : clients)
                             {
                                 if (client->events->starts.empty())
                                     return false;
                             }
                             return true;
                         }));
}

TEST(SessionLoopbackTest, ClientJoinsAndMatchMessagesTravelBothWays)
{
    LoopbackMachine host(0x100, u"Host");
    LoopbackMachine client(0x200, u"Client");
    ScriptedRoom room;
    ASSERT_NO_FATAL_FAILURE(JoinAndStart(host, {&client}, room));
    for (uint8_t i = 0; i < 20; ++i)
    {
        host.session->SendMatchMessage(0, Byte(i));
        client.session->SendMatchMessage(0, Byte(static_cast<uint8_t>(100 + i)));
    }
    ASSERT_TRUE(RunUntil({&host, &client},
                         [&]
                         {
                             return host.events->matchMessages.size() == 20 &&
                                    client.events->matchMessages.size() == 20 &&
                                    client.roomData->resendQueue.IsEmpty();
                         }));
    for (uint8_t i = 0; i < 20; ++i)
    {
        EXPECT_EQ(host.events->matchMessages[i].sender, client.id);
        EXPECT_EQ(host.events->matchMessages[i].payload, std::vector<uint8_t>{static_cast<uint8_t>(100 + i)});
        EXPECT_EQ(client.events->matchMessages[i].sender, host.id);
        EXPECT_EQ(client.events->matchMessages[i].payload, std::vector<uint8_t>{i});
    }
    EXPECT_EQ(client.events->starts.size(), 1u);
    EXPECT_EQ(host.transport->GetDroppedDatagrams(), 0u);
}

// Packets the fault simulator loses above the reliable transport are gone for
// good: the next match message of their sender shows a gap, which ends the
// session with a network failure instead of a match played on without it.
TEST(SessionLoopbackTest, LossInTheSimulatorAboveTheTransportIsANetworkFailure)
{
    LoopbackMachine host(0x100, u"Host");
    LoopbackMachine client(0x200, u"Client");
    ScriptedRoom room;
    ASSERT_NO_FATAL_FAILURE(JoinAndStart(host, {&client}, room));
    NetworkSettings& settings = GetNetworkSettings();
    const NetworkSettings saved = settings;
    settings.lossProbability = 0.2f;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (uint8_t i = 0; !host.session->HasError() && !client.session->HasError(); ++i)
    {
        if (std::chrono::steady_clock::now() > deadline)
            break;
        host.session->SendMatchMessage(0, Byte(i));
        client.session->SendMatchMessage(0, Byte(i));
        host.session->Update();
        client.session->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    settings = saved;
    const int32_t error = host.session->HasError() ? host.session->GetError() : client.session->GetError();
    EXPECT_EQ(NetworkSession::kErrorNetworkFailure, error);
}

// Once the match has started, the room refuses whoever else asks to join.
TEST(SessionLoopbackTest, AJoinAfterTheStartIsRefused)
{
    LoopbackMachine host(0x100, u"Host");
    LoopbackMachine client(0x200, u"Client");
    LoopbackMachine late(0x300, u"Late");
    ScriptedRoom room;
    ASSERT_NO_FATAL_FAILURE(JoinAndStart(host, {&client}, room));
    room.Enter(late.id, late.Seat());
    late.session =
        OwnerPtr<NetworkSession>(new ClientNetworkSession(late.lobby, late.relay, late.roomData, Byte(4)));
    late.session->ConnectLobbyCallbacks();
    ASSERT_TRUE(RunUntil({&host, &client, &late}, [&] { return late.session->HasError(); }));
    EXPECT_EQ(NetworkSession::kErrorJoinRefused, late.session->GetError());
    EXPECT_FALSE(host.session->HasError());
    EXPECT_FALSE(client.session->HasError());
}

// The host's machine vanishes in a running match: a client takes over as host
// and the other follows it, and match messages go on both ways.
TEST(SessionLoopbackTest, AClientTakesOverWhenTheHostVanishes)
{
    LoopbackMachine host(0x100, u"Host");
    LoopbackMachine ben(0x200, u"Ben");
    LoopbackMachine cid(0x300, u"Cid");
    ScriptedRoom room;
    ASSERT_NO_FATAL_FAILURE(JoinAndStart(host, {&ben, &cid}, room));
    host.session->SendMatchMessage(0, Byte(10));
    cid.session->SendMatchMessage(0, Byte(30));
    ASSERT_TRUE(RunUntil({&host, &ben, &cid}, [&] { return ben.events->matchMessages.size() == 2; }));

    // Everything of the host goes, its links with its transport.
    host.session.Reset();
    host.roomData = SharedPtr<RoomSessionData>();
    host.transport.reset();
    room.Depart(host.id, ben.id);
    ben.session->DisconnectLobbyCallbacks();
    ben.session = OwnerPtr<NetworkSession>(new HostNetworkSession(HostNetworkSession::Mode::TakeOver,
                                                                  ben.lobby, ben.relay, ben.roomData,
                                                                  ben.session->GetOutgoingSequence()));
    ben.session->ConnectLobbyCallbacks();
    ben.session->SendMatchMessage(0, Byte(20));
    cid.session->SendMatchMessage(0, Byte(31));
    ASSERT_TRUE(RunUntil({&ben, &cid},
                         [&]
                         {
                             return ben.events->matchMessages.size() == 3 &&
                                    cid.events->matchMessages.size() == 2 &&
                                    cid.roomData->resendQueue.IsEmpty();
                         }))
        << "Ben heard " << ben.events->matchMessages.size() << ", Cid " << cid.events->matchMessages.size()
        << ", errors " << ben.session->GetError() << " " << cid.session->GetError();
    EXPECT_EQ(static_cast<ClientNetworkSession&>(*cid.session).GetHost()->GetId(), ben.id);
    EXPECT_EQ(ben.events->matchMessages.back().payload, std::vector<uint8_t>{31});
    EXPECT_EQ(cid.events->matchMessages.back().sender, ben.id);
    EXPECT_EQ(cid.events->matchMessages.back().payload, std::vector<uint8_t>{20});
}
} // namespace
