// Two copies of the real game meet in a ranked two-player queue, each with its
// own data folder, the lobbies in one shared place: a temporary lobby folder,
// or a redis-server the test starts. The first copy queues from the room
// browser; the second queues once the first's room is listed. Both ready on
// the queue overlay and the match starts, the computer planning each copy's
// own seat (DevComputerTurns). Over the folder the match is played out and
// each copy's ranked rating, its pending result and the 2-player board are
// read back.
//
// The scripts go through the window layer as ordinary clicks on buttons named
// by the end of their path (see LocalMatchProgramTest); progress is read from
// the programs' log lines and the files they write.

#include "Core/ByteReader.h"
#include "Core/DatagramPacket.h"
#include "Core/String.h"
#include "fakes/RedisServerProcess.h"
#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"
#include "game/match/board/RatingRecordSet.h"
#include "game/online/ratings/RatingFiles.h"
#include "game/progress/CloudFiles.h"
#include "platform/store/BoardRecord.h"
#include "platform/store/LocalStore.h"
#include "platform/store/PeerAddress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using std::chrono::minutes;
using std::chrono::seconds;

// The room browser's filter: ranked, two players, the smallest two-player
// map; then the queue. The overlay's Ready button is clickable (its clip at
// "NotSet", not "Unavailable") once the room is full.
constexpr const char* kQueueScript = R"(key Space until btnJoinGame
click btnJoinGame
click btnGameType
click popupGametype.btnRanked
click btnPlayerAmount
click popupPlayerAmount.btnTwo
click btnMap
click popupMap.frmMapInfo.map01
click frmInfoBar.btnStart
click btnReady@NotSet 600
)";

// One copy of the game with its own home (data folder, runtime folder, the
// script) and persona name; the lobby settings come from the test's
// environment.
struct OnlineCopy
{
    explicit OnlineCopy(const char* name) : name(name)
    {
        std::ofstream(home.Path() + "/play.script") << kQueueScript;
        WriteLowGraphicsSettings(home.Path());
    }

    void Start()
    {
        const ScopedEnvironment persona("VANTORR_PERSONA_NAME", name);
        game = std::make_unique<GameProcess>(
            home.Path(), "",
            std::vector<std::string>{"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240",
                                     "DevComputerTurns=1", "DevTimeScale=16", "DevInputScript=play.script"},
            ExitCheck::Leaks, home.Path());
    }

    const char* name;
    ScopedTempFolder home;
    std::unique_ptr<GameProcess> game;
};

// Reads what the copy wrote for about a second, so that a copy the test is
// not waiting for never blocks on a full pipe.
void Drain(OnlineCopy& copy)
{
    copy.game->WaitFor("\n\x01", seconds(1), copy.game->Output().size());
}

// Waits (bounded) until every copy has written `text`, reading all of them
// the while.
bool WaitForAll(std::initializer_list<OnlineCopy*> copies, const std::string& text, seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end)
    {
        bool all = true;
        for (OnlineCopy* copy : copies)
        {
            if (copy->game->Output().find(text) != std::string::npos)
                Drain(*copy);
            else if (!copy->game->WaitFor(text, seconds(1)))
                all = false;
        }
        if (all)
            return true;
    }
    return false;
}

// The copies meet in one ranked room: the first creates it (its search finds
// nothing), the second, started once the room is there, joins it; both ready
// and the host starts the match.
void MeetAndStart(OnlineCopy& first, OnlineCopy& second)
{
    first.Start();
    ASSERT_TRUE(first.game->Started());
    ASSERT_TRUE(
        first.game->WaitFor("menu: queueing (game type 1, amount 1, map 0, faction -1)", kStartUpLimit))
        << first.game->Output();
    ASSERT_TRUE(first.game->WaitFor("Game room created.", minutes(1))) << first.game->Output();
    second.Start();
    ASSERT_TRUE(second.game->Started());
    ASSERT_TRUE(second.game->WaitFor("Game room joined.", kStartUpLimit)) << second.game->Output();
    for (OnlineCopy* copy : {&first, &second})
    {
        ASSERT_TRUE(copy->game->WaitFor("Vantorr: match started", minutes(2))) << copy->game->Output();
        // A queued match logs its start as a room's own match does.
        EXPECT_NE(copy->game->Output().find("menu: the match starts on map 0 with 2 players"),
                  std::string::npos)
            << copy->game->Output();
    }
}

// The copy's store, opened on its data folder as the game opens it.
struct CopyStore
{
    explicit CopyStore(const OnlineCopy& copy)
    {
        Platform::StoreOptions options;
        options.dataRoot = copy.home.Path() + "/data/vantorr";
        options.personaName = copy.name;
        started = store.Start(options) == Platform::StoreStartResult::Ok;
    }

    Platform::LocalStore store;
    bool started = false;
};

// Waits (bounded) until the copy has saved a rating file, that is, until the
// post-game page has run the rating update.
bool WaitForRatingFile(const OnlineCopy& copy, seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end)
    {
        CopyStore opened(copy);
        RatingRecordSet ratings;
        if (opened.started && LoadRatingRecords(opened.store, ratings) == RatingFileState::Good)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The length of the copy's pending ranked result, "00002.bin" (-1 when it
// cannot be read), once it is empty or the limit has passed. The results page
// saves the new rating and empties the file in one frame, but a reader in
// another process can fall between those two writes.
long WaitForNoPendingResult(const OnlineCopy& copy, seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    long length = -1;
    do
    {
        CopyStore opened(copy);
        DatagramPacket pending;
        length = opened.started &&
                         ReadCloudFile(opened.store, String("00002.bin"), pending) == CloudReadResult::Good
                     ? static_cast<long>(pending.Length())
                     : -1;
        if (length == 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    } while (std::chrono::steady_clock::now() < end);
    return length;
}

// The copy's "match: over, won by player N" line.
std::string WinnerLine(const OnlineCopy& copy)
{
    const std::string& output = copy.game->Output();
    const size_t at = output.find("match: over");
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

void StopCopy(OnlineCopy& copy)
{
    EXPECT_EQ(copy.game->Terminate(minutes(1)), 0) << copy.game->Output();
    EXPECT_NE(copy.game->Output().find("Vantorr: shut down"), std::string::npos) << copy.game->Output();
    EXPECT_EQ(copy.game->Output().find("script stopped"), std::string::npos) << copy.game->Output();
}

// The match's animations and pauses run sixteen times faster (DevTimeScale):
// the two copies' frames, drawn by the software renderer under the
// sanitizers, are most of a match's cost. The boards must hold the same
// whatever each copy's frame lengths, so this also plays a lockstep match
// under long, uneven frames. Two expert planners take 12 to 24 rounds.
TEST(OnlineMatchProgram, TwoCopiesMeetInARankedQueueOverALobbyFolderAndPlayItOut)
{
    ScopedTempFolder lobbies;
    const ScopedEnvironment folder("VANTORR_LOBBY_FOLDER", lobbies.Path().c_str());
    const ScopedEnvironment noServer("VANTORR_LOBBY_SERVER", nullptr);
    OnlineCopy first("Ada");
    OnlineCopy second("Bo");
    MeetAndStart(first, second);
    if (HasFatalFailure())
        return;

    // One copy wins, the other loses; each saves its own side of the Elo
    // update for two players and clears the loss it stored at the start.
    uint16_t ratingSum = 0;
    ASSERT_TRUE(WaitForAll({&first, &second}, "match: over", minutes(12)))
        << first.game->Output() << second.game->Output();
    ASSERT_TRUE(WaitForAll({&first, &second}, "menu: results page", minutes(2)))
        << first.game->Output() << second.game->Output();
    // Both boards held the same to the end: the copies name one winner.
    EXPECT_EQ(WinnerLine(first), WinnerLine(second)) << first.game->Output() << second.game->Output();
    for (OnlineCopy* copy : {&first, &second})
    {
        ASSERT_TRUE(WaitForRatingFile(*copy, minutes(1))) << copy->game->Output();
        CopyStore opened(*copy);
        ASSERT_TRUE(opened.started) << copy->name;
        RatingRecordSet ratings;
        ASSERT_EQ(RatingFileState::Good, LoadRatingRecords(opened.store, ratings));
        const RatingRecord twoPlayer = ratings.Get(0);
        EXPECT_TRUE(twoPlayer.GetRating() == 1010 || twoPlayer.GetRating() == 990) << twoPlayer.GetRating();
        EXPECT_EQ(81, twoPlayer.GetPercent()) << copy->name;
        EXPECT_EQ(1u, twoPlayer.GetMatchesPlayed()) << copy->name;
        EXPECT_EQ(RatingRecord(), ratings.Get(1)) << copy->name;
        EXPECT_EQ(RatingRecord(), ratings.Get(2)) << copy->name;
        ratingSum = static_cast<uint16_t>(ratingSum + twoPlayer.GetRating());
        EXPECT_EQ(0, WaitForNoPendingResult(*copy, seconds(30)))
            << copy->name << "\n"
            << first.game->Output() << second.game->Output();
    }
    EXPECT_EQ(2000, ratingSum) << "one winner and one loser";

    // Both uploads land on the 2-player board, under the copies' names.
    const auto end = std::chrono::steady_clock::now() + minutes(1);
    Platform::BoardRecord board;
    while (std::chrono::steady_clock::now() < end &&
           !(board.Parse(ReadText(lobbies.Path() + "/board-2-Player.txt")) && board.entries.size() == 2))
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(2u, board.entries.size()) << ReadText(lobbies.Path() + "/board-2-Player.txt");
    std::vector<std::string> names;
    for (const Platform::BoardRecord::Entry& entry : board.entries)
        names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Ada", "Bo"}), names);

    StopCopy(first);
    StopCopy(second);
    // Nothing stored the loss again once the results page had dropped it: a
    // result left here would be counted a second time at the next start.
    for (OnlineCopy* copy : {&first, &second})
        EXPECT_EQ(0, WaitForNoPendingResult(*copy, seconds(0))) << copy->name;
}

// The server listens on an address other machines could reach, when this
// machine has one, and neither copy is told its own peer address: each
// publishes its end of the connection to the server.
TEST(OnlineMatchProgram, TwoCopiesMeetInARankedQueueOverALobbyServer)
{
    const std::string outward = Platform::FirstNonLoopbackAddress();
    const std::string host = outward.empty() ? "127.0.0.1" : outward;
    const ScopedEnvironment noPeerAddress("VANTORR_PEER_ADDRESS", nullptr);
    ScopedTempFolder serverFolder;
    RedisServerProcess server;
    std::string reason;
    if (!server.Start(serverFolder.Path(), reason, host))
        GTEST_SKIP() << reason;
    const std::string address = server.Address();
    const ScopedEnvironment at("VANTORR_LOBBY_SERVER", address.c_str());
    const ScopedEnvironment password("VANTORR_LOBBY_PASSWORD", RedisServerProcess::kPassword);
    OnlineCopy first("Ada");
    OnlineCopy second("Bo");
    MeetAndStart(first, second);
    if (HasFatalFailure())
        return;
    for (OnlineCopy* copy : {&first, &second})
    {
        EXPECT_NE(copy->game->Output().find("Lobbies are kept on the server " + address +
                                            "; peers reach this copy at " + host + ":"),
                  std::string::npos)
            << copy->game->Output();
        EXPECT_EQ(copy->game->Output().find(RedisServerProcess::kPassword), std::string::npos)
            << "the password is never logged";
    }
    StopCopy(first);
    StopCopy(second);
}

} // namespace
