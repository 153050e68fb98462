// The lobby service's contract, run on each back end: the shared folder and,
// where redis-server is installed, a server this test starts on loopback.
#include "fakes/FakeClock.h"
#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"
#include "platform/store/FolderLobbyBackend.h"
#include "platform/store/LobbyBackendFixture.h"
#include "platform/store/OnlinePlatform.h"
#include "platform/store/PeerAddress.h"
#include "platform/store/ThreadedLobbyService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Platform;

namespace
{

// A back end that a test can freeze, as a machine that hangs: its heartbeats
// fail and it leaves nothing behind; or stall, as a store that never answers.
class FreezableBackend final : public LobbyBackend
{
public:
    // Takes ownership of the real back end; calls that do not check frozen or stalled pass
    // straight through to it.
    explicit FreezableBackend(std::unique_ptr<LobbyBackend> inner) : m_inner(std::move(inner)) {}

    // Written by the test thread while the service's thread reads it, hence atomic. While set,
    // Heartbeat reports Failed without touching the store and LeaveLobby does nothing, so the
    // store sees this member fall silent rather than depart.
    std::atomic<bool> frozen{false};
    // While set, CreateLobby and SearchLobbies wait inside the back end, holding the service's
    // request open so timeouts and cancellation can be observed.
    std::atomic<bool> stalled{false};

    bool Open(std::string& error) override { return m_inner->Open(error); }
    bool CreateLobby(uint64_t id, uint32_t limit, const LobbyMemberEntry& self) override
    {
        Stall();
        return m_inner->CreateLobby(id, limit, self);
    }
    JoinResult JoinLobby(uint64_t id, const LobbyMemberEntry& self) override
    {
        return m_inner->JoinLobby(id, self);
    }
    void LeaveLobby(uint64_t id, uint64_t member) override
    {
        // A frozen machine leaves no trace, so its departure can only be found through missed
        // heartbeats.
        if (!frozen)
            m_inner->LeaveLobby(id, member);
    }
    BeatResult Heartbeat(uint64_t id, uint64_t member, LobbyState& state) override
    {
        return frozen ? BeatResult::Failed : m_inner->Heartbeat(id, member, state);
    }
    bool SetLobbyData(uint64_t id, uint64_t member, const std::string& key, const std::string& value) override
    {
        return m_inner->SetLobbyData(id, member, key, value);
    }
    bool SearchLobbies(const std::vector<LobbyFilter>& filters, std::vector<LobbyListing>& lobbies) override
    {
        Stall();
        return m_inner->SearchLobbies(filters, lobbies);
    }
    bool FindBoard(const std::string& name, BoardInfo& board) override
    {
        return m_inner->FindBoard(name, board);
    }
    bool UploadScore(uint64_t board, const BoardEntry& entry, int32_t& rank) override
    {
        return m_inner->UploadScore(board, entry, rank);
    }
    bool DownloadScores(uint64_t board, BoardRequest request, int32_t first, int32_t last, uint64_t user,
                        int32_t& count, std::vector<BoardEntry>& entries) override
    {
        return m_inner->DownloadScores(board, request, first, last, user, count, entries);
    }

private:
    // Polls every 10 ms, so clearing stalled releases the waiting call within about one poll.
    void Stall()
    {
        while (stalled)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    std::unique_ptr<LobbyBackend> m_inner;
};

// One simulated game copy: a lobby service over a freezable back end, with a local member derived
// from id so copies differ (id 3 gives name "player 3", port 40003 and a key whose every byte is
// 3). Delivered events are kept in arrival order for the test to inspect.
struct Machine
{
    Machine(std::unique_ptr<LobbyBackend> backend, uint64_t id, double timeout = 10.0)
    {
        auto freezable = std::make_unique<FreezableBackend>(std::move(backend));
        // Taken before ownership moves into the service; it stays usable for as long as the
        // service lives.
        control = freezable.get();
        LobbyServiceOptions options;
        options.localMember.id = id;
        options.localMember.name = "player " + std::to_string(id);
        options.localMember.endpoint = PeerEndpoint{0x7f000001u, static_cast<uint16_t>(40000 + id)};
        options.localMember.key.fill(static_cast<uint8_t>(id));
        options.requestTimeoutSeconds = timeout;
        // A 0.2 s heartbeat lets entries, departures and silence show up well within the tests'
        // waits.
        options.heartbeatSeconds = 0.2;
        service = std::make_unique<ThreadedLobbyService>(std::move(freezable), options);
        // The handler captures this, so a Machine must stay where it was built; the tests hold it
        // by unique_ptr or as a local.
        service->SetEventHandler([this](const LobbyEvent& event) { events.push_back(event); });
    }

    FreezableBackend* control = nullptr;
    std::unique_ptr<ThreadedLobbyService> service;
    std::vector<LobbyEvent> events;
};

using Machines = std::vector<Machine*>;

// Returns the first MemberLeft event for memberId, or null if none has arrived; the pointer goes
// into events and is invalidated once more events are appended.
const LobbyEvent* LeaveOf(const Machine& machine, uint64_t memberId)
{
    for (const LobbyEvent& event : machine.events)
    {
        if (event.kind == LobbyEvent::Kind::MemberLeft && event.member.id == memberId)
            return &event;
    }
    return nullptr;
}

// Pumps every machine until done holds or seconds pass.
bool PumpUntil(const Machines& machines, const std::function<bool()>& done, double seconds = 5.0)
{
    // Callbacks and events are delivered only inside RunCallbacks, so every wait pumps. done is
    // checked after each full round, and false means the deadline passed first.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        for (Machine* machine : machines)
            machine->service->RunCallbacks();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Returns the new lobby id, or 0 when the store refused or no answer came within the default five
// seconds.
uint64_t Create(Machine& machine, uint32_t limit)
{
    bool answered = false;
    uint64_t lobby = 0;
    machine.service->CreateLobby(limit,
                                 [&](StoreResult result, uint64_t id)
                                 {
                                     answered = true;
                                     lobby = result == StoreResult::Ok ? id : 0;
                                 });
    PumpUntil({&machine}, [&] { return answered; });
    return lobby;
}

StoreResult Join(Machine& machine, uint64_t lobby)
{
    // Cancelled is what comes back when the callback never ran before the wait ended.
    StoreResult answer = StoreResult::Cancelled;
    bool answered = false;
    machine.service->JoinLobby(lobby,
                               [&](StoreResult result)
                               {
                                   answered = true;
                                   answer = result;
                               });
    PumpUntil({&machine}, [&] { return answered; });
    return answer;
}

// Returns lobby ids in the order the store listed them, or an empty list if no answer arrived; a
// non-Ok result is flagged by the expectation inside.
std::vector<uint64_t> Search(Machine& machine, const std::vector<LobbyFilter>& filters)
{
    std::vector<uint64_t> ids;
    bool answered = false;
    machine.service->SearchLobbies(filters,
                                   [&](StoreResult result, std::vector<LobbyListing> lobbies)
                                   {
                                       answered = true;
                                       EXPECT_EQ(result, StoreResult::Ok);
                                       for (const LobbyListing& listing : lobbies)
                                           ids.push_back(listing.lobbyId);
                                   });
    PumpUntil({&machine}, [&] { return answered; });
    return ids;
}

// Member ids in stored order, which the tests compare as join order.
std::vector<uint64_t> MemberIds(const LobbyState& state)
{
    std::vector<uint64_t> ids;
    for (const LobbyMemberEntry& member : state.members)
        ids.push_back(member.id);
    return ids;
}

// Each test runs once per BackendKind; SetUp skips it with the fixture's reason when the chosen
// store cannot be started.
class LobbyServiceTest : public ::testing::TestWithParam<BackendKind>
{
protected:
    void SetUp() override
    {
        if (!m_backends.Start(GetParam()))
            GTEST_SKIP() << m_backends.GetSkipReason();
    }

    // Every machine gets its own back end object on the shared store, as separate game copies
    // would.
    std::unique_ptr<Machine> MakeMachine(uint64_t id, double timeout = 10.0)
    {
        return std::make_unique<Machine>(m_backends.Make(), id, timeout);
    }

    LobbyBackendFixture m_backends;
};

} // namespace

// Three copies share a lobby of four; when the owner leaves cleanly, both others must agree that
// member 2, the earliest joiner still present, now owns it.
TEST_P(LobbyServiceTest, MembersEnterInOrderAndEveryoneReadsTheSameNewOwnerWhenTheOwnerLeaves)
{
    auto a = MakeMachine(1);
    auto b = MakeMachine(2);
    auto c = MakeMachine(3);
    const Machines all{a.get(), b.get(), c.get()};

    const uint64_t lobby = Create(*a, 4);
    ASSERT_NE(lobby, 0u);
    ASSERT_EQ(Join(*b, lobby), StoreResult::Ok);
    ASSERT_EQ(Join(*c, lobby), StoreResult::Ok);
    // Right after its join is answered, c already holds the whole list in join order with the
    // creator as owner.
    EXPECT_EQ(MemberIds(c->service->GetLobby()), (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(c->service->GetLobby().ownerId, 1u);

    // a hears exactly two entries, one per joiner.
    ASSERT_TRUE(PumpUntil(all, [&] { return a->events.size() == 2; }));
    EXPECT_EQ(a->events[0].kind, LobbyEvent::Kind::MemberEntered);
    EXPECT_EQ(a->events[0].member.id, 2u);
    EXPECT_EQ(a->events[1].member.id, 3u);
    // The entry carries what the peer network needs to reach the member.
    EXPECT_EQ(a->events[1].member.name, "player 3");
    EXPECT_EQ(a->events[1].member.endpoint.port, 40003);
    // The key was filled with byte 3 for machine 3, so its last byte shows the key arrived intact.
    EXPECT_EQ(a->events[1].member.key[31], 3);

    a->service->LeaveLobby();
    // Leaving clears the local snapshot at once, without any pumping.
    EXPECT_EQ(a->service->GetLobby().lobbyId, 0u);
    auto heardLeave = [](const Machine& m) { return LeaveOf(m, 1) != nullptr; };
    ASSERT_TRUE(PumpUntil(all, [&] { return heardLeave(*b) && heardLeave(*c); }));
    for (Machine* machine : {b.get(), c.get()})
    {
        const LobbyEvent& left = *LeaveOf(*machine, 1);
        EXPECT_EQ(left.kind, LobbyEvent::Kind::MemberLeft);
        EXPECT_EQ(left.member.id, 1u);
        EXPECT_EQ(left.ownerId, 2u) << "the earliest-joined member left owns the lobby";
        EXPECT_EQ(machine->service->GetLobby().ownerId, 2u);
        EXPECT_EQ(MemberIds(machine->service->GetLobby()), (std::vector<uint64_t>{2, 3}));
    }
}

// Writes are checked before any store call: only the owner may write, and keys over
// kMaxLobbyKeyBytes or values over kMaxLobbyValueBytes are refused, so "big" never reaches b.
TEST_P(LobbyServiceTest, OnlyTheOwnerWritesLobbyDataAndSizesAreCapped)
{
    auto a = MakeMachine(1);
    auto b = MakeMachine(2);
    const uint64_t lobby = Create(*a, 4);
    ASSERT_EQ(Join(*b, lobby), StoreResult::Ok);

    EXPECT_TRUE(a->service->SetLobbyData("SearchableKey0", "12"));
    // b is a member but not the owner, so its write is refused.
    EXPECT_FALSE(b->service->SetLobbyData("SearchableKey0", "13"));
    EXPECT_FALSE(a->service->SetLobbyData(std::string(kMaxLobbyKeyBytes + 1, 'k'), "1"));
    EXPECT_FALSE(a->service->SetLobbyData("big", std::string(kMaxLobbyValueBytes + 1, '0')));
    EXPECT_TRUE(PumpUntil({a.get(), b.get()},
                          [&]
                          {
                              const LobbyData& data = b->service->GetLobby().data;
                              return data.count("SearchableKey0") == 1 && data.at("SearchableKey0") == "12";
                          }));
    // Checked only after b has seen the accepted key, so the absence of "big" is not merely a
    // matter of timing.
    EXPECT_EQ(b->service->GetLobby().data.count("big"), 0u);
}

// Filters compare numerically, where text order would put "4" above "12". Lobby full, with limit
// 2, is filled by c and d and must be missing from every result.
TEST_P(LobbyServiceTest, SearchComparesValuesAsNumbersAndSkipsFullLobbies)
{
    auto a = MakeMachine(1);
    auto b = MakeMachine(2);
    auto c = MakeMachine(3);
    auto d = MakeMachine(4);
    const uint64_t twelve = Create(*a, 4);
    const uint64_t four = Create(*b, 4);
    const uint64_t full = Create(*c, 2);
    ASSERT_TRUE(a->service->SetLobbyData("SearchableKey0", "12"));
    ASSERT_TRUE(b->service->SetLobbyData("SearchableKey0", "4"));
    ASSERT_TRUE(c->service->SetLobbyData("SearchableKey0", "4"));
    ASSERT_EQ(Join(*d, full), StoreResult::Ok);
    // The data reach the store on the services' threads: wait until both
    // open rooms carry their keys.
    for (int i = 0; i < 50 && Search(*d, {{"SearchableKey0", 0, LobbyComparison::AtLeast}}).size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // AtMost 4 matches only four: full also holds 4 but is full, and twelve's 12 is above 4.
    EXPECT_EQ(Search(*d, {{"SearchableKey0", 4, LobbyComparison::AtMost}}), (std::vector<uint64_t>{four}));
    // AtLeast 10 keeps 12 and drops 4, the reverse of comparing "4" and "10" as text.
    EXPECT_EQ(Search(*d, {{"SearchableKey0", 10, LobbyComparison::AtLeast}}),
              (std::vector<uint64_t>{twelve}));
    EXPECT_EQ(Search(*d, {{"SearchableKey0", 12, LobbyComparison::Equal}}), (std::vector<uint64_t>{twelve}));
    // A key no lobby set matches nothing, even with a bound of 0.
    EXPECT_TRUE(Search(*d, {{"SearchableKey1", 0, LobbyComparison::AtLeast}}).empty());
    // With no filter every open lobby is listed, oldest first: twelve was created before four.
    EXPECT_EQ(Search(*d, {}), (std::vector<uint64_t>{twelve, four})) << "oldest first";
}

// lobby + 1 names no lobby here, and a failed join must leave b outside any lobby. With limit 2, a
// and b fill the lobby, so c is turned away.
TEST_P(LobbyServiceTest, JoiningAMissingOrFullLobbyFails)
{
    auto a = MakeMachine(1);
    auto b = MakeMachine(2);
    auto c = MakeMachine(3);
    const uint64_t lobby = Create(*a, 2);
    EXPECT_EQ(Join(*b, lobby + 1), StoreResult::Failed);
    EXPECT_EQ(b->service->GetLobby().lobbyId, 0u);
    ASSERT_EQ(Join(*b, lobby), StoreResult::Ok);
    EXPECT_EQ(Join(*c, lobby), StoreResult::Failed);
}

// The owner stops heartbeating without leaving. After kSilenceSeconds the store drops it and the
// others name member 2 owner; once its heartbeats work again, the owner gets ConnectionLost and an
// empty lobby.
TEST_P(LobbyServiceTest, ASilentMemberIsRemovedItsSuccessorNamedAndItLearnsItLostTheLobby)
{
    auto a = MakeMachine(1);
    auto b = MakeMachine(2);
    auto c = MakeMachine(3);
    const Machines all{a.get(), b.get(), c.get()};
    const uint64_t lobby = Create(*a, 4);
    ASSERT_EQ(Join(*b, lobby), StoreResult::Ok);
    ASSERT_EQ(Join(*c, lobby), StoreResult::Ok);
    ASSERT_TRUE(PumpUntil(all, [&] { return a->events.size() == 2; }));

    a->control->frozen = true; // the owner's machine hangs
    auto heardLeave = [](const Machine& m) { return LeaveOf(m, 1) != nullptr; };
    // Allows the store's silence period plus five seconds for heartbeats and pumping.
    ASSERT_TRUE(PumpUntil(
        all, [&] { return heardLeave(*b) && heardLeave(*c); }, LobbyBackend::kSilenceSeconds + 5.0));
    for (Machine* machine : {b.get(), c.get()})
    {
        EXPECT_EQ(LeaveOf(*machine, 1)->ownerId, 2u);
        EXPECT_EQ(MemberIds(machine->service->GetLobby()), (std::vector<uint64_t>{2, 3}));
        EXPECT_TRUE(machine->service->IsReachable());
    }
    // While hung it knew its store was not answering.
    EXPECT_FALSE(a->service->IsReachable());

    a->control->frozen = false; // it wakes and finds itself gone
    ASSERT_TRUE(PumpUntil(all, [&] { return a->events.size() == 3; }));
    // Exactly one more event after the two entries, and it is the loss, not a leave of its own.
    EXPECT_EQ(a->events[2].kind, LobbyEvent::Kind::ConnectionLost);
    EXPECT_TRUE(a->service->IsReachable());
    EXPECT_EQ(a->service->GetLobby().lobbyId, 0u);
}

// With a 0.3 s request timeout and a stalled store, the search must end TimedOut within 2 s; the
// real answer that comes once the stall clears must not call the callback again.
TEST_P(LobbyServiceTest, ARequestTheStoreDoesNotAnswerInTimeEndsAsTimedOut)
{
    auto a = MakeMachine(1, 0.3);
    a->control->stalled = true;
    StoreResult answer = StoreResult::Ok;
    int answers = 0;
    a->service->SearchLobbies({},
                              [&](StoreResult result, std::vector<LobbyListing>)
                              {
                                  answer = result;
                                  ++answers;
                              });
    EXPECT_TRUE(PumpUntil(
        {a.get()}, [&] { return answers == 1; }, 2.0));
    EXPECT_EQ(answer, StoreResult::TimedOut);
    a->control->stalled = false;
    // Gives the service thread time to finish the released search before pumping for 0.2 s with a
    // condition that never holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PumpUntil(
        {a.get()}, [] { return false; }, 0.2);
    EXPECT_EQ(answers, 1) << "a late answer is dropped";
}

// Leaving while a create is stalled answers it with Cancelled at once. After the stall clears, the
// create still completes on the service thread, and that lobby must be left again, so b finds
// nothing and a gets no events.
TEST_P(LobbyServiceTest, LeavingCallsOffACreateUnderWayAndTheLobbyDoesNotStay)
{
    auto a = MakeMachine(1);
    auto b = MakeMachine(2);
    a->control->stalled = true;
    StoreResult answer = StoreResult::Ok;
    a->service->CreateLobby(4, [&](StoreResult result, uint64_t) { answer = result; });
    a->service->LeaveLobby();
    // The callback already ran inside LeaveLobby, with no pumping.
    EXPECT_EQ(answer, StoreResult::Cancelled);
    a->control->stalled = false;
    // The lobby is made on the thread after all, and left again.
    PumpUntil(
        {a.get()}, [] { return false; }, 1.0);
    EXPECT_EQ(a->service->GetLobby().lobbyId, 0u);
    EXPECT_TRUE(Search(*b, {}).empty());
    // The abandoned lobby produces no entry, leave or loss event.
    EXPECT_TRUE(a->events.empty());
}

// Three users upload 900, 1100 and 1000 in turn. Each rank is against the board as it stands at
// that moment: 900 alone is 1, 1100 goes above it at 1, and 1000 lands between at 2. The final
// order is 1100, 1000, 900.
TEST_P(LobbyServiceTest, BoardsRankScoresAndEachUserHoldsOneEntry)
{
    auto machines = std::vector<std::unique_ptr<Machine>>();
    for (uint64_t id = 1; id <= 3; ++id)
        machines.push_back(MakeMachine(id));
    const int32_t scores[] = {900, 1100, 1000};
    std::vector<int32_t> ranks;
    for (size_t i = 0; i < machines.size(); ++i)
    {
        Machine& m = *machines[i];
        bool done = false;
        m.service->FindBoard("2-Player",
                             [&](StoreResult result, BoardInfo board)
                             {
                                 ASSERT_EQ(result, StoreResult::Ok);
                                 // Issued from inside the FindBoard callback, so a new request
                                 // must be accepted during RunCallbacks; the loop index goes along
                                 // as the entry's detail.
                                 m.service->UploadScore(board.handle, scores[i], static_cast<int32_t>(i),
                                                        [&](StoreResult r, int32_t rank)
                                                        {
                                                            EXPECT_EQ(r, StoreResult::Ok);
                                                            ranks.push_back(rank);
                                                            done = true;
                                                        });
                             });
        // One machine at a time, so each rank counts only the earlier uploads.
        ASSERT_TRUE(PumpUntil({&m}, [&] { return done; }));
    }
    EXPECT_EQ(ranks, (std::vector<int32_t>{1, 1, 2}));

    Machine& first = *machines[0];
    BoardInfo found;
    std::vector<BoardEntry> entries;
    int32_t count = 0;
    // Downloads through machine 1 into count and entries; a missing answer leaves both as they
    // were.
    auto download = [&](BoardRequest request, int32_t from, int32_t to)
    {
        bool done = false;
        first.service->DownloadScores(found.handle, request, from, to,
                                      [&](StoreResult r, int32_t total, std::vector<BoardEntry> got)
                                      {
                                          EXPECT_EQ(r, StoreResult::Ok);
                                          count = total;
                                          entries = std::move(got);
                                          done = true;
                                      });
        PumpUntil({&first}, [&] { return done; });
    };
    bool done = false;
    first.service->FindBoard("2-Player",
                             [&](StoreResult, BoardInfo board)
                             {
                                 found = board;
                                 done = true;
                             });
    ASSERT_TRUE(PumpUntil({&first}, [&] { return done; }));
    EXPECT_EQ(found.entryCount, 3);

    // Global ranks 1 to 2 give user 2's 1100 (detail 1, its loop index) and 1000 at rank 2, while
    // count is the board's full size of 3, not the size of the range.
    download(BoardRequest::GlobalRange, 1, 2);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].userId, 2u);
    EXPECT_EQ(entries[0].score, 1100);
    EXPECT_EQ(entries[0].detail, 1);
    EXPECT_EQ(entries[0].name, "player 2");
    EXPECT_EQ(entries[1].rank, 2);
    EXPECT_EQ(first.service->GetUserName(3), "player 3");

    // With range 0 to 0, both requests must return only user 1's own entry, ranked 3 for the
    // lowest score of 900.
    for (const BoardRequest own : {BoardRequest::AroundUser, BoardRequest::Friends})
    {
        download(own, 0, 0);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].userId, 1u);
        EXPECT_EQ(entries[0].rank, 3);
    }
}

// Instantiates every test for Folder and Redis, with BackendName as the suffix of each test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, LobbyServiceTest,
                         ::testing::Values(BackendKind::Folder, BackendKind::Redis),
                         [](const ::testing::TestParamInfo<BackendKind>& info)
                         { return BackendName(info.param); });

// Open must create the lobbies folder as owner-only. A lobby file with an unreadable member line
// must refuse joins and must not be deleted.
TEST(FolderLobbyBackendTest, ADamagedLobbyFileRefusesEntryAndIsLeftAsItIs)
{
    ScopedTempFolder temp;
    FolderLobbyBackend backend(temp.Path() + "/lobbies");
    std::string error;
    ASSERT_TRUE(backend.Open(error)) << error;
    struct stat info;
    ASSERT_EQ(stat((temp.Path() + "/lobbies").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    LobbyMemberEntry self;
    self.id = 7;
    ASSERT_TRUE(backend.CreateLobby(0x10, 4, self));
    // The file name carries the lobby id as 16 hex digits, so 0x10 becomes 0000000000000010.
    const std::string path = temp.Path() + "/lobbies/lobby-0000000000000010.txt";
    FILE* file = std::fopen(path.c_str(), "a");
    ASSERT_NE(file, nullptr);
    // Appends a member line whose id is not a number.
    std::fputs("member zz\n", file);
    std::fclose(file);

    self.id = 8;
    EXPECT_EQ(backend.JoinLobby(0x10, self), LobbyBackend::JoinResult::Refused);
    ASSERT_EQ(stat(path.c_str(), &info), 0) << "the damaged file stays for a person to look at";
}

// A wrong password must fail Open and must appear neither in the returned error nor in anything
// written to stderr meanwhile.
TEST(RedisLobbyBackendTest, AWrongPasswordFailsToOpenAndIsNeverWrittenOut)
{
    ScopedTempFolder temp;
    RedisServerProcess server;
    std::string reason;
    if (!server.Start(temp.Path(), reason))
        GTEST_SKIP() << reason;
    ::testing::internal::CaptureStderr();
    RedisLobbyBackend backend(server.Address(), "not-the-secret");
    std::string error;
    const bool opened = backend.Open(error);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_EQ(error.find("not-the-secret"), std::string::npos) << error;
    EXPECT_EQ(logged.find("not-the-secret"), std::string::npos) << logged;
}

// A lobby server that stops mid-match is seen as not answering, so the game
// knows no departure will be reported while it is down.
TEST(RedisLobbyBackendTest, AServerThatStopsIsSeenAsNotAnswering)
{
    ScopedTempFolder temp;
    // The server stops with its object.
    auto server = std::make_unique<RedisServerProcess>();
    std::string reason;
    if (!server->Start(temp.Path(), reason))
        GTEST_SKIP() << reason;
    // Machines are built directly so the test controls when the server goes away.
    Machine a(std::make_unique<RedisLobbyBackend>(server->Address(), RedisServerProcess::kPassword), 1);
    Machine b(std::make_unique<RedisLobbyBackend>(server->Address(), RedisServerProcess::kPassword), 2);
    const uint64_t lobby = Create(a, 4);
    ASSERT_NE(lobby, 0u);
    ASSERT_EQ(Join(b, lobby), StoreResult::Ok);
    // a has heard b enter, so both are working against the live server.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.events.size() == 1; }));
    EXPECT_TRUE(a.service->IsReachable());

    // Destroying the object stops the server under both running services.
    server.reset();
    EXPECT_TRUE(PumpUntil({&a, &b}, [&] { return !a.service->IsReachable() && !b.service->IsReachable(); }));
    EXPECT_EQ(a.service->GetLobby().members.size(), 2u) << "what the lobby last showed stays";
}

// Started with the folder setting set and the server setting cleared, the platform must publish a
// local member whose id, name, endpoint and key match its transport and its saved identity, and a
// lobby can then be created in that folder.
TEST(OnlinePlatformTest, TheMemberEntryTellsOthersTheNameTheSocketAndTheSavedKey)
{
    ScopedTempFolder temp;
    const ScopedEnvironment folder("VANTORR_LOBBY_FOLDER", (temp.Path() + "/lobbies").c_str());
    // Clears any server setting so the folder back end is the one chosen.
    const ScopedEnvironment server("VANTORR_LOBBY_SERVER", nullptr);
    OnlinePlatform online;
    std::string error;
    ASSERT_TRUE(online.Start(temp.Path(), 42, "Ada", error)) << error;
    const LobbyMemberEntry& self = online.GetLobbyService().GetLocalMember();
    EXPECT_EQ(self.id, 42u);
    EXPECT_EQ(self.name, "Ada");
    EXPECT_TRUE(self.endpoint == online.GetPeerTransport().GetEndpoint());
    PeerIdentity saved;
    // Loaded rather than created shows that Start saved the identity before this reads it.
    ASSERT_EQ(saved.LoadOrCreate(temp.Path()), PeerIdentity::LoadResult::Loaded);
    EXPECT_EQ(self.key, saved.GetPublicKey());

    bool created = false;
    online.GetLobbyService().CreateLobby(4, [&](StoreResult result, uint64_t)
                                         { created = result == StoreResult::Ok; });
    // About two seconds: up to 200 rounds of pumping with 10 ms sleeps.
    for (int i = 0; i < 200 && !created; ++i)
    {
        online.RunCallbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(created) << "the lobby folder comes from VANTORR_LOBBY_FOLDER";
}

// For folder modes 0700 and 0770, the lobby file and the lock file must take the folder's read and
// write bits without execute: 0770 & 0666 is 0660 and 0700 & 0666 is 0600.
TEST(FolderLobbyBackendTest, FilesAreAsOpenAsTheirFolder)
{
    ScopedTempFolder temp;
    for (const mode_t folderMode : {0700u, 0770u})
    {
        const std::string folder = temp.Path() + "/shared" + std::to_string(folderMode);
        ASSERT_EQ(mkdir(folder.c_str(), folderMode), 0);
        // chmod sets the mode again because mkdir's mode is reduced by the process umask.
        ASSERT_EQ(chmod(folder.c_str(), folderMode), 0);
        FolderLobbyBackend backend(folder);
        std::string error;
        ASSERT_TRUE(backend.Open(error)) << error;
        LobbyMemberEntry self;
        self.id = 7;
        ASSERT_TRUE(backend.CreateLobby(0x20, 4, self));
        struct stat info;
        ASSERT_EQ(stat((folder + "/lobby-0000000000000020.txt").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, folderMode & 0666);
        ASSERT_EQ(stat((folder + "/lobbies.lock").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, folderMode & 0666);
    }
}

// On a shared folder the file times come from the writer's clock. A lobby
// whose file looks a minute old to the searcher is listed while its owner's
// heartbeat moves, and goes once the heartbeat has stood still for
// kStaleSeconds of the searcher's own clock.
TEST(FolderLobbyBackendTest, ALobbyFromASkewedClockStaysWhileItsHeartBeats)
{
    // Advancing clock moves the time the back ends judge staleness by, while the file times below
    // use the real clock to mimic a writer running a minute behind.
    FakeClock clock;
    ScopedTempFolder temp;
    const std::string folder = temp.Path() + "/lobbies";
    FolderLobbyBackend owner(folder);
    FolderLobbyBackend searcher(folder);
    std::string error;
    ASSERT_TRUE(owner.Open(error)) << error;
    ASSERT_TRUE(searcher.Open(error)) << error;
    LobbyMemberEntry self;
    self.id = 7;
    ASSERT_TRUE(owner.CreateLobby(0x30, 4, self));
    const std::string path = folder + "/lobby-0000000000000030.txt";
    // Sets both access and modification times a minute back, as a skewed writer's clock would.
    auto writtenAMinuteAgo = [&]
    {
        const timespec times[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    auto listed = [&]
    {
        std::vector<LobbyListing> lobbies;
        EXPECT_TRUE(searcher.SearchLobbies({}, lobbies));
        return lobbies.size() == 1 && lobbies[0].lobbyId == 0x30;
    };

    // Each of four beats advances the clock by 5 s less than kStaleSeconds, far more than
    // kStaleSeconds in total; the lobby stays only because each heartbeat is seen between
    // searches.
    for (int beat = 0; beat < 4; ++beat)
    {
        SCOPED_TRACE(beat);
        writtenAMinuteAgo();
        EXPECT_TRUE(listed());
        clock.Advance(FolderLobbyBackend::kStaleSeconds - 5.0);
        LobbyState state;
        ASSERT_EQ(owner.Heartbeat(0x30, 7, state), LobbyBackend::BeatResult::Listed);
    }
    writtenAMinuteAgo();
    EXPECT_TRUE(listed());
    // Now more than kStaleSeconds pass with no heartbeat between searches, so the searcher drops
    // the lobby and deletes its file.
    clock.Advance(FolderLobbyBackend::kStaleSeconds + 1.0);
    EXPECT_FALSE(listed()) << "the heartbeat stood still";
    struct stat info;
    EXPECT_NE(stat(path.c_str(), &info), 0) << "the stale lobby's file is removed";
}

// Without VANTORR_PEER_ADDRESS a copy tells peers the address other machines
// reach: its end of the connection to the lobby server, else its first
// interface that is not loopback. The setting still decides when set.
TEST(PeerAddressTest, DefaultsToAnAddressOtherMachinesReach)
{
    const ScopedEnvironment noSetting("VANTORR_PEER_ADDRESS", nullptr);
    // Matches the password the started servers expect, so connections to them can log in.
    const ScopedEnvironment password("VANTORR_LOBBY_PASSWORD", RedisServerProcess::kPassword);
    const std::string outward = FirstNonLoopbackAddress();
    {
        const ScopedEnvironment folder("VANTORR_LOBBY_SERVER", nullptr);
        EXPECT_EQ(ChoosePeerAddress(), outward.empty() ? "127.0.0.1" : outward);
    }
    {
        // Nothing listens on loopback port 1, so the connection fails and the interface fallback
        // applies.
        const ScopedEnvironment deadServer("VANTORR_LOBBY_SERVER", "127.0.0.1:1");
        EXPECT_EQ(ChoosePeerAddress(), outward.empty() ? "127.0.0.1" : outward) << "unreachable server";
    }
    ScopedTempFolder temp;
    // The server is bound once to loopback and once to the outward address; this end of a
    // connection to it then has the bound address.
    for (const std::string& bound : {std::string("127.0.0.1"), outward})
    {
        // With no outward interface, only the loopback case runs.
        if (bound.empty())
            continue;
        SCOPED_TRACE(bound);
        RedisServerProcess server;
        std::string reason;
        if (!server.Start(temp.Path(), reason, bound))
            GTEST_SKIP() << reason;
        const ScopedEnvironment lobbyServer("VANTORR_LOBBY_SERVER", server.Address().c_str());
        EXPECT_EQ(ChoosePeerAddress(), bound) << "this end of the connection to the server";
        // An explicit setting wins over the connection's local end.
        const ScopedEnvironment setting("VANTORR_PEER_ADDRESS", "10.1.2.3");
        EXPECT_EQ(ChoosePeerAddress(), "10.1.2.3");
    }
}
