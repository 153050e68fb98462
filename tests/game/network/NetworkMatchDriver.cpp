// One machine of a two-player online match, headless: the real play state,
// sequencers and actions over a host or client session and a real peer
// transport on 127.0.0.1. The machines find each other through a scripted
// lobby shared in a folder. The computer plays this machine's person (the
// developers' switch), so every command of that seat is planned here and
// reaches the other machine as a match message; the other seat's commands
// come only from there.
//
//   network_match_driver host|client <folder> [<loss> <duplication> <reordering>]
//   network_match_driver host|client <folder> depart
//
// The fault chances are injected under the transport's UDP socket. At the end
// it prints one line, "RESULT winner=<i> rounds=<n> board=<digest> sent=<n>
// received=<n> dropped=<n>" (dropped: datagrams the transport refused while
// the match was played, a repeated one among them), and exits with 0; 2 when the match did not end in time, 3
// on a session error (its code is printed), 4 when it could not be set up.
//
// With "depart" the lobby's store stops answering once the match is under
// way (the host's lobby reports no change any more) and the client leaves the
// match after its first exchange of commands, marking the moment in the
// folder. The host plays on until the room tells it the client left and then a
// little longer, and prints "DEPARTED member=<id> after=<seconds from the
// mark> left=<0|1 the client's seat marked left> error=<session error>".

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "fakes/FakeMatchApplication.h"
#include "fakes/HeadlessMatchPresentation.h"
#include "fakes/ScriptedLobby.h"
#include "fakes/SharedFolderRoom.h"
#include "game/actions/services/PlannerAccess.h"
#include "game/ai/AIPlanner.h"
#include "game/ai/PlannerBudget.h"
#include "game/ai/PlannerListener.h"
#include "game/match/RuleContent.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/play/PlayState.h"
#include "game/match/play/PlayStateServices.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"
#include "game/network/session/ClientNetworkSession.h"
#include "game/network/session/HostNetworkSession.h"
#include "platform/os/HighResolutionClock.h"
#include "platform/store/PeerIdentity.h"
#include "platform/store/PeerTransport.h"

namespace
{
constexpr uint64_t kHostId = 0x100;
constexpr uint64_t kClientId = 0x200;
constexpr uint64_t kLobbyId = 54;
constexpr uint32_t kSeedLow = 7;
constexpr uint32_t kSeedHigh = 9;
// Real seconds for the whole run, the join included.
constexpr double kRunLimit = 150.0;
// Real seconds a finished machine waits for the other to finish too.
constexpr double kFarewellLimit = 30.0;
// Real seconds the host waits to hear of the client's departure after it left.
constexpr double kDepartureLimit = 30.0;
// Frames the host plays on after the departure.
constexpr int kFramesAfterDeparture = 50;
// Match time each frame advances: the match runs as fast as the machine
// allows, its pauses and animations in frames, not in real time.
constexpr double kFrameSeconds = 0.1;

enum ExitCode
{
    kExitDone = 0,
    kExitTimedOut = 2,
    kExitSessionError = 3,
    kExitSetupFailed = 4,
};

double RealSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The match's clock: advanced a frame at a time by the main thread and read by
// the planning thread too, hence atomic.
std::atomic<double> g_matchTime{1000.0};
double MatchSeconds()
{
    return g_matchTime.load();
}

// Every planner bounded by its checks, as online planning is, whatever time it
// takes on a loaded machine.
class DriverPlanners final : public PlannerAccess, public PlannerListener
{
public:
    DriverPlanners()
    {
        for (AIPlanner& planner : m_planners)
            planner.SetListener(this);
    }

    AIPlanner* GetPlanner(uint32_t player) override { return player < 4 ? &m_planners[player] : nullptr; }
    void SetTimeLimit(double seconds) override { m_budget.SetTimeLimit(seconds); }
    void StartBudget(int32_t checks, bool bounded) override { m_budget.Start(checks, bounded); }
    int32_t OnCheck(AIPlanner& planner) override
    {
        if (m_budget.Check(planner.UpdateElapsed()) && !planner.IsStopRequested())
            planner.RequestStop();
        return 1;
    }

private:
    AIPlanner m_planners[4];
    PlannerBudget m_budget;
};

// The online service as the match uses it: its commands go out through the
// session, room events come from the session's relay.
class SessionMatchOnline final : public FakeMatchOnline
{
public:
    explicit SessionMatchOnline(RoomEventRelay& relay) : m_relay(relay) {}

    void SendMatchMessage(uint32_t kind, const ByteVector& payload) override
    {
        ++sent;
        if (session != nullptr)
            session->SendMatchMessage(kind, payload);
    }
    RoomEventRelay& GetRoomEvents() override { return m_relay; }

    NetworkSession* session = nullptr;
    uint32_t sent = 0;

private:
    RoomEventRelay& m_relay;
};

class SessionMatchApplication final : public FakeMatchApplication
{
public:
    explicit SessionMatchApplication(MatchOnline& online) : m_online(online) {}
    MatchOnline& GetMatchOnline() override { return m_online; }

private:
    MatchOnline& m_online;
};

// What the room tells this machine: who joined (host), the match start and its
// data (client), and the match messages received.
class RoomWatch final : public RoomEventListener
{
public:
    void OnMemberJoined(uint64_t memberId, const WString&, ByteReader*, bool*) override { joined = memberId; }
    void OnStartMessage(ByteReader* startData) override
    {
        started = room.ReadFromBytes(*startData, kRoomFormFull) && startData->ReadUInt32(seedLow) &&
                  startData->ReadUInt32(seedHigh);
    }
    void OnMatchMessage(uint64_t, uint32_t, ByteReader*) override { ++received; }
    void OnMemberLeft(uint64_t memberId) override { left = memberId; }

    uint64_t joined = 0;
    uint64_t left = 0;
    bool started = false;
    RoomSettings room;
    uint32_t seedLow = 0;
    uint32_t seedHigh = 0;
    uint32_t received = 0;
};

RoomSlot PersonSlot(int32_t index, int32_t type, uint64_t userId, const char16_t* name)
{
    RoomSlot slot;
    slot.index = index;
    slot.type = type;
    slot.occupied = true;
    slot.member.name = WString(name);
    slot.member.userId = userId;
    slot.member.character = index + 1;
    slot.member.ready = true;
    return slot;
}

// The host's room: itself in slot 0, the client in slot 1, no turn time limit
// (a turn ends when its player ends it, however slow the machine).
RoomSettings HostRoom()
{
    RoomSettings room;
    room.mapId = 0;
    room.turnTimeLimit = static_cast<int32_t>(kTurnTimeUnlimited);
    room.slots[0] = PersonSlot(0, kSlotLocal, kHostId, u"Host");
    room.slots[1] = PersonSlot(1, kSlotOpenOnline, kClientId, u"Client");
    return room;
}

// The playable content's 3 x 2 "Duel" level with its middle column standing
// (neutral, two layers) and each player's first tile holding an active
// barrack and four soldiers, so that a match is fought out in little time.
bool LoadContent(RuleContent& content)
{
    content.AddPlayableContent();
    for (const char* name : {"level_map_Duel.Tile_003", "level_map_Duel.Tile_004"})
        SetInt(content.Staged(name, ""), "num_layers", 2);
    for (const char* name : {"level_map_Duel.Tile_001", "level_map_Duel.Tile_005"})
    {
        SerialisableObject& home = content.Staged(name, "");
        SetInt(home, "num_total_soldiers", 4);
        SetInt(home, "num_active_soldiers", 4);
        SetInt(home, "has_barrack", 1);
        SetInt(home, "is_barrack_active", 1);
    }
    if (content.Load() != ReadResult::Ok)
        return false;
    String failure;
    if (!TryLoadGameRules(content.Group(), failure))
    {
        std::fprintf(stderr, "game rules: %s\n", failure.CStr());
        return false;
    }
    RegisterEventProperties();
    return true;
}

// FNV-1a over every tile's and player's state.
class Digest
{
public:
    void Add(int64_t value)
    {
        for (int i = 0; i < 8; ++i)
        {
            m_value ^= static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
            m_value *= 0x100000001b3ull;
        }
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325ull;
};

uint64_t BoardDigest(const MatchFacade& match)
{
    Digest digest;
    const MapGrid& grid = *match.GetMapGrid();
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        for (const int64_t value :
             {static_cast<int64_t>(tile.GetState()), static_cast<int64_t>(tile.GetLayers()),
              static_cast<int64_t>(tile.IsOwned() ? tile.GetOwner() : -1),
              static_cast<int64_t>(tile.GetActiveSoldiers()), static_cast<int64_t>(tile.GetTotalSoldiers()),
              static_cast<int64_t>(tile.HasBarrack()), static_cast<int64_t>(tile.HasCannon()),
              static_cast<int64_t>(tile.HasHarvester())})
            digest.Add(value);
    }
    for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
    {
        const Player& player = *match.GetPlayer(i);
        digest.Add(player.GetCredits());
        digest.Add(player.GetTaxis());
        digest.Add(player.IsEliminated());
    }
    return digest.Value();
}

struct Options
{
    bool host = false;
    bool depart = false;
    std::string folder;
    Platform::PeerFaults faults;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    if (argc != 3 && argc != 4 && argc != 6)
        return false;
    if (argc == 4 && std::string(argv[3]) != "depart")
        return false;
    options.depart = argc == 4;
    const std::string role = argv[1];
    if (role != "host" && role != "client")
        return false;
    options.host = role == "host";
    options.folder = argv[2];
    if (argc == 6)
    {
        options.faults.loss = std::atof(argv[3]);
        options.faults.duplication = std::atof(argv[4]);
        options.faults.reordering = std::atof(argv[5]);
        options.faults.seed = options.host ? 11 : 23;
    }
    return true;
}

class Machine
{
public:
    explicit Machine(const Options& options)
        : m_options(options), m_localId(options.host ? kHostId : kClientId),
          m_lobby(m_localId, options.host ? u"Host" : u"Client"), m_online(m_relay), m_app(m_online),
          m_deadline(RealSeconds() + kRunLimit)
    {
        m_identity.Generate();
        Platform::PeerTransport::Config config;
        config.localId = m_localId;
        config.lobbyId = kLobbyId;
        config.faults = options.faults;
        config.clock = &RealSeconds;
        m_transport = std::make_unique<Platform::PeerTransport>(m_identity, config);
        m_room = std::make_unique<SharedFolderRoom>(options.folder, m_localId, m_lobby, *m_transport,
                                                    m_identity.GetPublicKey());
        m_roomData = SharedPtr<RoomSessionData>(new RoomSessionData(*m_transport));
        m_watch = SharedPtr<RoomWatch>(new RoomWatch());
        m_relay.MembersJoined().Connect(m_watch);
        m_relay.StartMessages().Connect(m_watch);
        m_relay.MatchMessages().Connect(m_watch);
        m_relay.MembersLeft().Connect(m_watch);
    }

    ~Machine()
    {
        m_state.Reset();
        m_online.session = nullptr;
        m_session.Reset();
    }

    int Run()
    {
        if (!m_transport->Start() || !m_room->Publish())
        {
            std::fprintf(stderr, "driver: the transport or the room folder failed\n");
            return kExitSetupFailed;
        }
        const int entered = m_options.host ? HostRoomUntilStart() : JoinRoomUntilStart();
        if (entered != kExitDone)
            return entered;
        // Until both links stand, each side may refuse the other's first
        // datagrams (a ticket from a member not yet read from the room, a
        // sealed one before the ticket was taken); how many depends on the
        // machine's load, so only the match's own are counted.
        const uint32_t droppedBeforeTheMatch = m_transport->GetDroppedDatagrams();
        if (m_options.depart)
            return m_options.host ? PlayOnUntilTheClientLeft() : LeaveMidMatch();
        const int played = PlayToTheEnd();
        if (played != kExitDone)
            return played;
        SayFarewell();
        const MatchFacade& match = *m_state->GetMatch();
        std::printf("RESULT winner=%u rounds=%u board=%016" PRIx64 " sent=%u received=%u dropped=%u\n",
                    FindWinner(match), match.GetRoundCount(), BoardDigest(match), m_online.sent,
                    m_watch->received, m_transport->GetDroppedDatagrams() - droppedBeforeTheMatch);
        std::fflush(stdout);
        return kExitDone;
    }

private:
    // The host's room, until the client joined and was sent the start.
    int HostRoomUntilStart()
    {
        m_session = OwnerPtr<NetworkSession>(
            new HostNetworkSession(HostNetworkSession::Mode::NewRoom, m_lobby, m_relay, m_roomData, 0));
        m_session->ConnectLobbyCallbacks();
        m_lobby.ownerId = kHostId;
        bool entered = false;
        while (m_watch->joined != kClientId)
        {
            if (!entered)
                entered = m_room->Admit(kClientId, u"Client");
            const int step = SessionFrame();
            if (step != kExitDone)
                return step;
        }
        const RoomSettings room = HostRoom();
        ByteVector start;
        room.Write(start, kRoomFormFull);
        start.AppendU32(kSeedLow);
        start.AppendU32(kSeedHigh);
        static_cast<HostNetworkSession&>(*m_session).StartMatch(start);
        return StartMatch(room, 0, kSeedLow, kSeedHigh);
    }

    // The client's way into the host's room, until the start arrives.
    int JoinRoomUntilStart()
    {
        while (!m_room->EnterOwnedBy(kHostId, u"Host"))
        {
            if (RealSeconds() > m_deadline)
                return TimedOut("the host's room");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_session =
            OwnerPtr<NetworkSession>(new ClientNetworkSession(m_lobby, m_relay, m_roomData, ByteVector()));
        m_session->ConnectLobbyCallbacks();
        while (!m_watch->started)
        {
            const int step = SessionFrame();
            if (step != kExitDone)
                return step;
        }
        return StartMatch(m_watch->room, 1, m_watch->seedLow, m_watch->seedHigh);
    }

    int StartMatch(const RoomSettings& room, uint32_t localSlot, uint32_t seedLow, uint32_t seedHigh)
    {
        m_online.session = m_session.Get();
        GameModeRecord mode;
        mode.gameMode = kGameModeOnline;
        m_state = MakeOwned<PlayState>(mode, 0u, 0u, m_services);
        m_state->StartFromRoom(&m_app, room, PlayerOrder::Identity(2), localSlot, m_options.host, seedLow,
                               seedHigh, 0, 0);
        if (m_state->GetMatch() == nullptr)
        {
            std::fprintf(stderr, "driver: the match could not be set up\n");
            return kExitSetupFailed;
        }
        return kExitDone;
    }

    int PlayToTheEnd()
    {
        while (m_state->GetSubState() != 1 && m_state->GetSubState() != 2)
        {
            const int step = MatchFrame();
            if (step != kExitDone)
                return step;
        }
        return kExitDone;
    }

    // One frame of the session and the match.
    int MatchFrame()
    {
        const int step = SessionFrame();
        if (step != kExitDone)
            return step;
        g_matchTime.store(g_matchTime.load() + kFrameSeconds);
        m_state->Update();
        return kExitDone;
    }

    // The client leaves once it has sent and received commands, as a person
    // leaving through the pause menu does: its session and links go.
    int LeaveMidMatch()
    {
        while (m_online.sent == 0 || m_watch->received == 0)
        {
            if (m_state->GetSubState() == 1 || m_state->GetSubState() == 2)
            {
                std::fprintf(stderr, "driver: the match ended before the client could leave\n");
                return kExitSetupFailed;
            }
            const int step = MatchFrame();
            if (step != kExitDone)
                return step;
        }
        m_state.Reset();
        m_online.session = nullptr;
        m_session.Reset();
        m_roomData = SharedPtr<RoomSessionData>();
        m_room->Mark("left");
        std::printf("LEFT\n");
        std::fflush(stdout);
        // The closed links linger a moment for their acknowledgements.
        std::this_thread::sleep_for(std::chrono::duration<double>(Platform::PeerTransport::kLingerTime));
        return kExitDone;
    }

    // The host, whose lobby's store has stopped answering, plays until the room
    // tells it the client left, then a little longer.
    int PlayOnUntilTheClientLeft()
    {
        m_lobby.storeReachable = false;
        double leftAt = 0.0;
        while (m_watch->left == 0)
        {
            if (leftAt == 0.0 && m_room->HasMarked(kClientId, "left"))
                leftAt = RealSeconds();
            if (leftAt != 0.0 && RealSeconds() - leftAt > kDepartureLimit)
            {
                std::fprintf(stderr, "driver: no departure %.0f s after the client left\n", kDepartureLimit);
                return kExitTimedOut;
            }
            const int step = MatchFrame();
            if (step != kExitDone)
                return step;
        }
        const double after = leftAt != 0.0 ? RealSeconds() - leftAt : -1.0;
        for (int i = 0; i < kFramesAfterDeparture && !m_session->HasError(); ++i)
        {
            if (m_state->GetSubState() != 1 && m_state->GetSubState() != 2)
                MatchFrame();
        }
        std::printf("DEPARTED member=%" PRIu64 " after=%.1f left=%d error=%d\n", m_watch->left, after,
                    m_state->GetMatch()->GetPlayer(1)->HasLeft() ? 1 : 0, m_session->GetError());
        std::fflush(stdout);
        return kExitDone;
    }

    // The finished machine keeps its session running (acknowledging, resending)
    // until the other machine has finished too, every message it sent has
    // arrived here (a machine may send commands its planner made after the
    // winning one, and they are counted), and it has had all of ours.
    void SayFarewell()
    {
        m_room->Mark("done", m_online.sent);
        const uint64_t other = m_options.host ? kClientId : kHostId;
        const double limit = RealSeconds() + kFarewellLimit;
        uint32_t otherSent = 0;
        bool allHere = false;
        uint32_t otherReceived = 0;
        while (!(allHere && m_room->ReadMark(other, "received", otherReceived)) && RealSeconds() < limit &&
               !m_session->HasError())
        {
            m_session->Update();
            if (!allHere && m_room->ReadMark(other, "done", otherSent) && m_watch->received >= otherSent)
            {
                allHere = true;
                m_room->Mark("received", m_watch->received);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // One frame of the session, with a moment for the transport's thread.
    int SessionFrame()
    {
        if (RealSeconds() > m_deadline)
            return TimedOut(m_state ? "the match" : "the room");
        m_session->Update();
        if (m_session->HasError())
        {
            std::fprintf(stderr, "driver: session error %d\n", m_session->GetError());
            std::printf("ERROR session=%d\n", m_session->GetError());
            return kExitSessionError;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        return kExitDone;
    }

    int TimedOut(const char* what) const
    {
        std::fprintf(stderr, "driver: %s did not come within %.0f s\n", what, kRunLimit);
        return kExitTimedOut;
    }

    const Options m_options;
    const uint64_t m_localId;
    Platform::PeerIdentity m_identity;
    std::unique_ptr<Platform::PeerTransport> m_transport;
    ScriptedLobby m_lobby;
    std::unique_ptr<SharedFolderRoom> m_room;
    RoomEventRelay m_relay;
    SharedPtr<RoomSessionData> m_roomData;
    SharedPtr<RoomWatch> m_watch;
    OwnerPtr<NetworkSession> m_session;
    SessionMatchOnline m_online;
    SessionMatchApplication m_app;
    DriverPlanners m_planners;
    HeadlessMatchPresentation m_presentation{m_planners};
    PlayStateServices m_services{&m_presentation, nullptr, nullptr, nullptr, nullptr, nullptr, true};
    OwnerPtr<PlayState> m_state;
    const double m_deadline;
};
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: %s host|client <folder> [<loss> <duplication> <reordering>]\n", argv[0]);
        return kExitSetupFailed;
    }
    Platform::SetClockSource(&MatchSeconds);
    RuleContent content;
    if (!LoadContent(content))
        return kExitSetupFailed;
    const int result = Machine(options).Run();
    Platform::SetClockSource(nullptr);
    return result;
}
