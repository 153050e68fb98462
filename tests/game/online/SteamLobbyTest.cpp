// The game room's lobby over real lobby services sharing a temporary folder,
// with real peer transports whose directories the lobby fills.
#include "game/online/SteamLobby.h"
#include "fakes/ScopedTempFolder.h"
#include "game/online/LobbyKeyValue.h"
#include "game/online/RoomDataText.h"
#include "platform/store/FolderLobbyBackend.h"
#include "platform/store/ThreadedLobbyService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Writes every signal of one lobby into a log, in order.
class LobbyRecorder
{
public:
    // Each listener wraps this recorder and one handler and is kept in a member, so it lives as
    // long as the recorder. The constructor then connects every listener to the matching lobby
    // signal, which means each signal the lobby raises adds one entry here.
    explicit LobbyRecorder(SteamLobby& lobby)
        : m_entered(MakeShared<LobbyMemberMethod<LobbyRecorder>>(this, &LobbyRecorder::OnEntered)),
          m_departed(MakeShared<LobbyMemberMethod<LobbyRecorder>>(this, &LobbyRecorder::OnDeparted)),
          m_owner(MakeShared<LobbyMemberMethod<LobbyRecorder>>(this, &LobbyRecorder::OnOwner)),
          m_created(MakeShared<LobbyResultMethod<LobbyRecorder>>(this, &LobbyRecorder::OnCreated)),
          m_joined(MakeShared<LobbyResultMethod<LobbyRecorder>>(this, &LobbyRecorder::OnJoined)),
          m_left(MakeShared<LobbyNoticeMethod<LobbyRecorder>>(this, &LobbyRecorder::OnLeft)),
          m_lost(MakeShared<LobbyNoticeMethod<LobbyRecorder>>(this, &LobbyRecorder::OnLost)),
          m_searched(MakeShared<LobbySearchMethod<LobbyRecorder>>(this, &LobbyRecorder::OnSearched))
    {
        lobby.MemberEntered().Connect(m_entered);
        lobby.MemberDeparted().Connect(m_departed);
        lobby.OwnerReplaced().Connect(m_owner);
        lobby.CreateFinished().Connect(m_created);
        lobby.JoinFinished().Connect(m_joined);
        lobby.LeftLobby().Connect(m_left);
        lobby.ConnectionLost().Connect(m_lost);
        lobby.SearchFinished().Connect(m_searched);
    }

    // One line per signal in arrival order, such as "entered 2" when member 2 arrives or "create
    // failed". Tests look for single lines with Logged or compare the whole log or its tail.
    std::vector<std::string> log;
    std::vector<LobbySearchResult> found;
    // Set by OnSearched and cleared by the fixture's Search before each new search, so PumpUntil
    // can wait for the current answer rather than an earlier one.
    bool searched = false;

private:
    void OnEntered(const LobbyMember& m) { log.push_back("entered " + std::to_string(m.id)); }
    void OnDeparted(const LobbyMember& m) { log.push_back("departed " + std::to_string(m.id)); }
    void OnOwner(const LobbyMember& m) { log.push_back("owner " + std::to_string(m.id)); }
    void OnCreated(bool ok) { log.push_back(ok ? "created" : "create failed"); }
    void OnJoined(bool ok) { log.push_back(ok ? "joined" : "join failed"); }
    void OnLeft() { log.push_back("left"); }
    void OnLost() { log.push_back("lost"); }
    // Replaces the previous results rather than appending to them, and copies them into a standard
    // vector so tests can use size() and compare directly.
    void OnSearched(const Vector<LobbySearchResult>& results)
    {
        searched = true;
        found.assign(results.begin(), results.end());
    }

    SharedPtr<LobbyMemberListener> m_entered, m_departed, m_owner;
    SharedPtr<LobbyResultListener> m_created, m_joined;
    SharedPtr<LobbyNoticeListener> m_left, m_lost;
    SharedPtr<LobbySearchListener> m_searched;
};

// One player's machine: identity, peer transport, lobby service and lobby.
struct Player
{
    // The steps run in order. The transport is started first because the member's endpoint is read
    // from it. The service gets the folder backend and this member. The lobby gets both the
    // service and the transport, and the recorder connects last.
    Player(const std::string& folder, uint64_t id)
    {
        identity.Generate();
        Platform::PeerTransport::Config config;
        config.localId = id;
        transport = std::make_unique<Platform::PeerTransport>(identity, config);
        EXPECT_TRUE(transport->Start());
        Platform::LobbyServiceOptions options;
        options.localMember.id = id;
        options.localMember.name = "Player " + std::to_string(id);
        options.localMember.endpoint = transport->GetEndpoint();
        options.localMember.key = identity.GetPublicKey();
        options.heartbeatSeconds = 0.2;
        service = std::make_unique<Platform::ThreadedLobbyService>(
            std::make_unique<Platform::FolderLobbyBackend>(folder), options);
        lobby = std::make_unique<SteamLobby>(*service, transport.get());
        recorder = std::make_unique<LobbyRecorder>(*lobby);
    }

    Platform::PeerIdentity identity;
    std::unique_ptr<Platform::PeerTransport> transport;
    std::unique_ptr<Platform::ThreadedLobbyService> service;
    std::unique_ptr<SteamLobby> lobby;
    std::unique_ptr<LobbyRecorder> recorder;
};

// Calls RunCallbacks on every listed player every 10 ms until done holds, and returns false if the
// time runs out. With the default 5 seconds, that is roughly 500 rounds at most.
bool PumpUntil(const std::vector<Player*>& players, const std::function<bool()>& done, double seconds = 5.0)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        // All players are pumped in each round because one player's action, such as a join, is
        // reported on another player's lobby, such as the host's "entered 2".
        for (Player* player : players)
            player->service->RunCallbacks();
        // The condition is checked right after pumping, so callbacks delivered in this round can
        // end the wait before the sleep.
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// An exact match against any entry, whatever its position in the log.
bool Logged(const Player& player, const std::string& line)
{
    for (const std::string& entry : player.recorder->log)
    {
        if (entry == line)
            return true;
    }
    return false;
}

Vector<LobbySearchKey> Keys(std::initializer_list<LobbySearchKey> keys)
{
    Vector<LobbySearchKey> list;
    for (const LobbySearchKey& key : keys)
        list.PushBack(key);
    return list;
}

ByteVector Bytes(std::initializer_list<uint8_t> bytes)
{
    ByteVector vector;
    for (const uint8_t byte : bytes)
        vector.PushBack(byte);
    return vector;
}

class SteamLobbyTest : public ::testing::Test
{
protected:
    // Every player in one test uses the same lobbies subfolder of the fixture's temporary folder,
    // and that shared folder is how their backends see each other's lobbies.
    std::unique_ptr<Player> MakePlayer(uint64_t id)
    {
        return std::make_unique<Player>(m_temp.Path() + "/lobbies", id);
    }

    // The host makes a room with the given ranked player-count key and data.
    void MakeRoom(Player& host, uint32_t countKey, const ByteVector& data)
    {
        // Slot 0 carries the player-count key and slot 2 the value 1. Both use comparison 0, which
        // BuildLobbyKeyValues turns into Equal.
        host.lobby->Create(Keys({{0, countKey, 0}, {2, 1, 0}}));
        // The room data are set only after the create has been reported.
        ASSERT_TRUE(PumpUntil({&host}, [&] { return Logged(host, "created"); }));
        host.lobby->SetRoomData(data);
        // The stored text must be the three-digit encoding, so bytes {1, 2, 3} are awaited as
        // "001002003".
        WaitUntilStored(host, String(RoomDataText::Encode(data).CStr()));
    }

    // Waits until the lobby's room data have reached the folder (they go on
    // the service's thread), so that other players' searches see them.
    static void WaitUntilStored(Player& host, const String& text)
    {
        // Tries up to 50 searches. Each one is pumped until its callback answers, and the loop
        // stops at the first search that shows the text.
        bool stored = false;
        for (int i = 0; i < 50 && !stored; ++i)
        {
            bool answered = false;
            host.service->SearchLobbies(
                {},
                [&](Platform::StoreResult, std::vector<Platform::LobbyListing> lobbies)
                {
                    answered = true;
                    for (const Platform::LobbyListing& listing : lobbies)
                    {
                        const auto found = listing.data.find(RoomDataText::kDataKey);
                        // Once any listing has matched, stored stays true. A match needs this
                        // host's lobby id, an entry under kDataKey, and exactly the expected text.
                        stored =
                            stored || (listing.lobbyId == host.lobby->GetLobbyId() &&
                                       found != listing.data.end() && String(found->second.c_str()) == text);
                    }
                });
            PumpUntil({&host}, [&] { return answered; });
        }
        // A fatal assertion in a void helper only returns from the helper, so the calling test
        // goes on after a failure.
        ASSERT_TRUE(stored);
    }

    // If the wait times out, the EXPECT records the failure and the returned list is whatever the
    // previous search left.
    std::vector<LobbySearchResult> Search(Player& player, const Vector<LobbySearchKey>& filters)
    {
        player.recorder->searched = false;
        player.lobby->Search(filters);
        EXPECT_TRUE(PumpUntil({&player}, [&] { return player.recorder->searched; }));
        return player.recorder->found;
    }

    ScopedTempFolder m_temp;
};

} // namespace

// Each byte becomes three decimal digits, so {2, 255, 10} becomes "002255010", and no bytes give
// empty text.
TEST(RoomDataTextTest, BytesTravelAsThreeDigitGroupsAndOtherTextIsRefused)
{
    EXPECT_EQ(String(RoomDataText::Encode(Bytes({2, 255, 10})).CStr()), String("002255010"));
    EXPECT_EQ(String(RoomDataText::Encode(Bytes({0})).CStr()), String("000"));
    EXPECT_TRUE(RoomDataText::Encode(ByteVector()).IsEmpty());

    ByteVector bytes;
    ASSERT_TRUE(RoomDataText::Decode(String("002255010"), bytes));
    ASSERT_EQ(bytes.Size(), 3u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 10);
    // The refused texts have a length that is not a multiple of three, a non-digit, a value over
    // 255, a sign or a space. The bytes still hold {2, 255, 10} from before, so the emptiness
    // check shows that a refusal clears the output.
    for (const char* bad : {"12", "0025", "25a", "256", "-01", " 12"})
    {
        EXPECT_FALSE(RoomDataText::Decode(String(bad), bytes)) << bad;
        EXPECT_TRUE(bytes.IsEmpty()) << bad;
    }
}

// Each key's first number becomes the suffix of the name and its second becomes the decimal value.
// For the third number, 1 gives AtMost, 2 gives AtLeast, and 0 or an unknown 9 give Equal.
TEST(LobbyKeyValueTest, KeysBecomeNumberedNamesDecimalValuesAndComparisons)
{
    const Vector<LobbyKeyValue> values =
        BuildLobbyKeyValues(Keys({{0, 4, 1}, {7, 1000, 2}, {8, 1, 0}, {3, 0, 9}}));
    ASSERT_EQ(values.Size(), 4u);
    EXPECT_EQ(values[0].key, String("SearchableKey0"));
    EXPECT_EQ(values[0].value, String("4"));
    EXPECT_EQ(values[0].comparison, Platform::LobbyComparison::AtMost);
    EXPECT_EQ(values[1].key, String("SearchableKey7"));
    EXPECT_EQ(values[1].value, String("1000"));
    EXPECT_EQ(values[1].comparison, Platform::LobbyComparison::AtLeast);
    EXPECT_EQ(values[2].comparison, Platform::LobbyComparison::Equal);
    EXPECT_EQ(values[3].comparison, Platform::LobbyComparison::Equal)
        << "an unknown comparison compares equal";
}

TEST_F(SteamLobbyTest, AJoinerFindsTheRoomEntersItAndBothListEachOtherReachably)
{
    auto host = MakePlayer(1);
    auto guest = MakePlayer(2);
    MakeRoom(*host, 12, Bytes({1, 2, 3}));
    EXPECT_TRUE(host->lobby->IsLocalOwner());
    // The count key is stored on the service as the decimal text "12".
    EXPECT_EQ(host->service->GetLobby().data.at("SearchableKey0"), "12");

    // The filter asks for slot 0 equal to 12.
    const std::vector<LobbySearchResult> found = Search(*guest, Keys({{0, 12, 0}}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lobbyId, host->lobby->GetLobbyId());
    ASSERT_EQ(found[0].roomData.Size(), 3u);
    EXPECT_EQ(found[0].roomData[2], 3);

    guest->lobby->Join(found[0].lobbyId);
    ASSERT_TRUE(PumpUntil({host.get(), guest.get()},
                          [&] { return Logged(*guest, "joined") && Logged(*host, "entered 2"); }));
    ASSERT_NE(guest->lobby->GetLocalMember(), nullptr);
    EXPECT_TRUE(guest->lobby->GetLocalMember()->isLocal);
    EXPECT_EQ(guest->lobby->GetOwner()->id, 1u);
    EXPECT_FALSE(guest->lobby->IsLocalOwner());
    EXPECT_EQ(guest->lobby->GetMembers().Size(), 2u) << "the own member is listed once";
    EXPECT_TRUE(guest->lobby->GetOwner()->name == WString(u"Player 1"));
    // Each peer network can now open a link to the other member.
    EXPECT_TRUE(host->transport->Open(2));
    EXPECT_TRUE(guest->transport->Open(1));
}

TEST_F(SteamLobbyTest, KeysCompareAsNumbersAndARoomWhoseDataIsNotThreeDigitGroupsIsNotOffered)
{
    auto twelve = MakePlayer(1);
    auto four = MakePlayer(2);
    auto damaged = MakePlayer(3);
    auto searcher = MakePlayer(4);
    MakeRoom(*twelve, 12, Bytes({12}));
    MakeRoom(*four, 4, Bytes({4}));
    MakeRoom(*damaged, 4, Bytes({9}));
    // Written straight through the service, so the room's searchable key still says 4 but its
    // data, four digits long, no longer decode.
    ASSERT_TRUE(damaged->service->SetLobbyData(RoomDataText::kDataKey, "0045"));
    WaitUntilStored(*damaged, String("0045"));

    // At most 4 keeps "four" and drops "12". The damaged room also matches the key, but it is left
    // out because its data are refused.
    const std::vector<LobbySearchResult> small = Search(*searcher, Keys({{0, 4, 1}}));
    ASSERT_EQ(small.size(), 1u) << "\"12\" is not at most 4, and the damaged room is left out";
    EXPECT_EQ(small[0].lobbyId, four->lobby->GetLobbyId());
    // At least 10 finds only "twelve". Compared as text, "4" would sort after "10" and be
    // included, so this shows a numeric comparison.
    EXPECT_EQ(Search(*searcher, Keys({{0, 10, 2}})).size(), 1u);
}

TEST_F(SteamLobbyTest, ARefusedEntryAnswersFalseAndNothingMore)
{
    auto guest = MakePlayer(2);
    // No room with this id was created in the folder.
    guest->lobby->Join(0x1234);
    ASSERT_TRUE(PumpUntil({guest.get()}, [&] { return !guest->recorder->log.empty(); }));
    // Pumps another 0.3 seconds with a condition that never holds, to show that no further signal
    // follows the failure.
    PumpUntil(
        {guest.get()}, [] { return false; }, 0.3);
    EXPECT_EQ(guest->recorder->log, (std::vector<std::string>{"join failed"}));
    EXPECT_EQ(guest->lobby->GetLocalMember(), nullptr);
    EXPECT_EQ(guest->lobby->GetLobbyId(), 0u);
}

TEST_F(SteamLobbyTest, WhenTheOwnerLeavesTheOthersHearTheNewOwnerBeforeTheDeparture)
{
    auto host = MakePlayer(1);
    auto second = MakePlayer(2);
    auto third = MakePlayer(3);
    const std::vector<Player*> all{host.get(), second.get(), third.get()};
    MakeRoom(*host, 13, Bytes({1}));
    // The guests join one at a time, and each waits for its own "joined" before the next one
    // starts.
    for (Player* joiner : {second.get(), third.get()})
    {
        joiner->lobby->Join(host->lobby->GetLobbyId());
        ASSERT_TRUE(PumpUntil(all, [&] { return Logged(*joiner, "joined"); }));
    }
    // Waiting for the second guest to see the third guest arrive means all three lists are
    // complete before the owner leaves.
    ASSERT_TRUE(PumpUntil(all, [&] { return Logged(*second, "entered 3"); }));

    host->lobby->Leave();
    // Checked without pumping, so the host's "left" entry must have been written during the Leave
    // call itself.
    EXPECT_EQ(host->recorder->log.back(), "left") << "LeftLobby comes before Leave returns";
    ASSERT_TRUE(
        PumpUntil(all, [&] { return Logged(*second, "departed 1") && Logged(*third, "departed 1"); }));
    for (Player* member : {second.get(), third.get()})
    {
        const std::vector<std::string>& log = member->recorder->log;
        // The log is certain to hold at least two entries, since "departed 1" has already been
        // seen in it.
        const std::vector<std::string> tail(log.end() - 2, log.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"owner 2", "departed 1"}));
        EXPECT_EQ(member->lobby->GetOwner()->id, 2u);
        EXPECT_FALSE(member->lobby->HasMember(1));
    }
    EXPECT_TRUE(second->lobby->IsLocalOwner());
}
