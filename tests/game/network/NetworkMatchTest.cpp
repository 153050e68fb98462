// A two-player online match between two processes on 127.0.0.1: a host and a
// client of a lobby scripted through a shared folder, each running the real
// play state, sequencers and actions headless, the computer playing each
// machine's own seat. Every command of a seat travels as a match message; both
// machines must end with the same winner on the same board, also when the
// network under the transport loses, repeats and reorders datagrams.

#include <gtest/gtest.h>

#include "fakes/ChildProcess.h"
#include "fakes/ScopedTempFolder.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct MatchEnd
{
    int exitCode = -1;
    unsigned winner = 99;
    unsigned rounds = 0;
    std::string board;
    unsigned sent = 0;
    unsigned received = 0;
    unsigned dropped = 0;
};

MatchEnd ReadEnd(ChildProcess& driver, std::chrono::steady_clock::time_point deadline)
{
    MatchEnd end;
    end.exitCode = driver.WaitForExit(deadline);
    const std::string& output = driver.Output();
    const size_t line = output.find("RESULT ");
    char board[17] = {};
    if (line != std::string::npos)
        std::sscanf(output.c_str() + line,
                    "RESULT winner=%u rounds=%u board=%16s sent=%u received=%u dropped=%u", &end.winner,
                    &end.rounds, board, &end.sent, &end.received, &end.dropped);
    end.board = board;
    return end;
}

// Plays the match with the given fault chances under both transports.
void PlayBothSides(const std::vector<std::string>& faults, MatchEnd& host, MatchEnd& client)
{
    ScopedTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    std::vector<std::string> hostArguments{"host", folder.Path()};
    std::vector<std::string> clientArguments{"client", folder.Path()};
    hostArguments.insert(hostArguments.end(), faults.begin(), faults.end());
    clientArguments.insert(clientArguments.end(), faults.begin(), faults.end());
    ChildProcess hostProcess(VANTORR_NETWORK_MATCH_DRIVER, hostArguments);
    ChildProcess clientProcess(VANTORR_NETWORK_MATCH_DRIVER, clientArguments);
    ASSERT_TRUE(hostProcess.Started());
    ASSERT_TRUE(clientProcess.Started());
    // The drivers give up after 150 s of their own; both are killed after this.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    host = ReadEnd(hostProcess, deadline);
    client = ReadEnd(clientProcess, deadline);
    std::printf("host: %s", hostProcess.Output().c_str());
    std::printf("client: %s", clientProcess.Output().c_str());
}

void ExpectTheSameEnd(const MatchEnd& host, const MatchEnd& client)
{
    ASSERT_EQ(0, host.exitCode);
    ASSERT_EQ(0, client.exitCode);
    EXPECT_LT(host.winner, 2u);
    EXPECT_EQ(host.winner, client.winner);
    EXPECT_EQ(host.rounds, client.rounds);
    EXPECT_EQ(16u, host.board.size());
    EXPECT_EQ(host.board, client.board);
    // Each seat's commands were sent by its machine and received by the other.
    EXPECT_GT(host.sent, 0u);
    EXPECT_GT(client.sent, 0u);
    EXPECT_EQ(host.sent, client.received);
    EXPECT_EQ(client.sent, host.received);
}

TEST(NetworkMatchTest, TwoProcessesPlayAMatchToTheSameWinnerAndBoard)
{
    MatchEnd host;
    MatchEnd client;
    PlayBothSides({}, host, client);
    ExpectTheSameEnd(host, client);
    EXPECT_EQ(0u, host.dropped + client.dropped);
}

TEST(NetworkMatchTest, LossDuplicationAndReorderingUnderTheTransportChangeNothing)
{
    MatchEnd host;
    MatchEnd client;
    PlayBothSides({"0.2", "0.2", "0.2"}, host, client);
    ExpectTheSameEnd(host, client);
    // Repeated datagrams reached the transports and were refused there.
    EXPECT_GT(host.dropped, 0u);
    EXPECT_GT(client.dropped, 0u);
}

// The lobby's store stops answering mid-match, so the lobby reports no
// departure, and the client leaves: the host takes it as gone once its link
// falls silent, marks its seat left and plays on.
TEST(NetworkMatchTest, AClientLeavingWhileTheLobbyStoreIsDownIsSeenGoneWithinTheLinkTimeOut)
{
    // The peer transport takes a member that fell silent this long as gone.
    constexpr double kLinkTimeOut = 10.0;
    // Frames of both machines, a loaded one's among them.
    constexpr double kSlack = 5.0;
    ScopedTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    ChildProcess hostProcess(VANTORR_NETWORK_MATCH_DRIVER, {"host", folder.Path(), "depart"});
    ChildProcess clientProcess(VANTORR_NETWORK_MATCH_DRIVER, {"client", folder.Path(), "depart"});
    ASSERT_TRUE(hostProcess.Started());
    ASSERT_TRUE(clientProcess.Started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    const int clientExit = clientProcess.WaitForExit(deadline);
    const int hostExit = hostProcess.WaitForExit(deadline);
    std::printf("host: %s", hostProcess.Output().c_str());
    std::printf("client: %s", clientProcess.Output().c_str());
    ASSERT_EQ(0, clientExit);
    ASSERT_EQ(0, hostExit);

    const size_t line = hostProcess.Output().find("DEPARTED ");
    ASSERT_NE(std::string::npos, line);
    unsigned long long member = 0;
    double after = -1.0;
    int left = 0;
    int error = -1;
    ASSERT_EQ(4,
              std::sscanf(hostProcess.Output().c_str() + line,
                          "DEPARTED member=%llu after=%lf left=%d error=%d", &member, &after, &left, &error));
    EXPECT_EQ(0x200u, member);
    EXPECT_GE(after, 0.0);
    EXPECT_LE(after, kLinkTimeOut + kSlack);
    EXPECT_EQ(1, left);
    EXPECT_EQ(0, error);
}
} // namespace
