// The real game with the developers' world-state log: a viewer listens on
// 127.0.0.1:34000 while a local match against the computer starts and runs
// through its first turn. With DevRemoteLogging=1 every build, move, shot,
// harvest and turn start sends the board as one "UpdateWorldState" document;
// without it nothing connects.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using std::chrono::minutes;

constexpr uint16_t kViewerPort = 34000;

// Slot 2 gets an expert computer, and no time-limit button is clicked, so the room keeps whatever
// turn time it offers by default.
constexpr const char* kRoomScript = R"(key Space until btnCreateGame
click btnCreateGame
click playerSlot2
click playerSlot2.setPlayerType.btnCPUPlayer
click playerSlot2.setCPUPlayer.btnExpert
click playerSlot2.selectCharacter.character1|playerSlot2.selectCharacter.character2|playerSlot2.selectCharacter.character3
click frmMapInfo.map01
click frmInfoBar.btnStart
)";

// The viewer: accepts connections on the log's port and keeps each message
// it reads, on a thread of its own.
class Viewer
{
public:
    Viewer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        const int reuse = 1;
        // SO_REUSEADDR lets a new run bind the port while sockets from an earlier run still linger
        // after closing.
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(kViewerPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_listening = bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                      listen(m_listener, 4) == 0;
        // The thread starts only when both bind and listen succeed, so a viewer that is not
        // listening has no thread to join.
        if (m_listening)
            m_thread = std::thread([this] { Run(); });
    }
    ~Viewer()
    {
        // Run checks m_stop between polls of at most 100 ms, so the join returns soon after this
        // store.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        close(m_listener);
    }

    bool Listening() const { return m_listening; }
    // m_connections is atomic, so it is read here without the mutex while Run keeps counting
    // accepts.
    int Connections() const { return m_connections; }
    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy taken under the lock, so the caller can use it while the thread keeps
        // appending.
        return m_messages;
    }

private:
    // Serves one client at a time: while a client is open only that socket is polled, so a second
    // connection waits in the listen backlog until the first closes.
    void Run()
    {
        int client = -1;
        std::string pending;
        while (!m_stop)
        {
            pollfd entry{client >= 0 ? client : m_listener, POLLIN, 0};
            if (poll(&entry, 1, 100) != 1)
                continue;
            if (client < 0)
            {
                client = accept(m_listener, nullptr, nullptr);
                m_connections += client >= 0 ? 1 : 0;
                continue;
            }
            char bytes[65536];
            const ssize_t n = read(client, bytes, sizeof(bytes));
            // A read of zero or less means the peer closed or failed; the client is dropped and
            // the loop goes back to accepting.
            if (n <= 0)
            {
                close(client);
                client = -1;
                continue;
            }
            pending.append(bytes, static_cast<size_t>(n));
            // Each message is framed by a four-byte big-endian length, then that many bytes;
            // header bytes 00 00 01 02 give length 258, so the frame is taken only once 262 bytes
            // are buffered, and a partial frame stays in pending across reads.
            while (pending.size() >= 4)
            {
                const uint32_t length = (uint32_t(uint8_t(pending[0])) << 24) |
                                        (uint32_t(uint8_t(pending[1])) << 16) |
                                        (uint32_t(uint8_t(pending[2])) << 8) | uint8_t(pending[3]);
                if (pending.size() < 4 + size_t{length})
                    break;
                // The lock is taken per message, so Messages() can copy the vector between frames.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_messages.push_back(pending.substr(4, length));
                pending.erase(0, 4 + size_t{length});
            }
        }
        if (client >= 0)
            close(client);
    }

    int m_listener = -1;
    bool m_listening = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::mutex m_mutex;
    std::vector<std::string> m_messages;
    std::thread m_thread;
};

// Without logging, no DevRemoteLog option is passed at all, which the test's first run relies on
// to see no connection.
std::vector<std::string> Options(bool logging)
{
    std::vector<std::string> options = {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240",
                                        "DevComputerTurns=1", "DevInputScript=play.script"};
    if (logging)
    {
        options.push_back("DevRemoteLogging=1");
        options.push_back("DevRemoteLogHost=127.0.0.1");
    }
    return options;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Plays up to the start of the first turn of player 1 (the computer), after
// the local player's turn played by the computer, and leaves the program.
void PlayFirstTurns(GameProcess& game)
{
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Vantorr: match started", kStartUpLimit)) << game.Output();
    // Player 1's first turn starts only after player 0's turn, planned by the computer through
    // DevComputerTurns, has played out.
    ASSERT_TRUE(game.WaitFor("match: round 1, turn of player 1", minutes(10))) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
}

TEST(RemoteLogProgram, SendsTheBoardAfterEachLoggedEventOnlyWithTheOption)
{
    Viewer viewer;
    if (!viewer.Listening())
        GTEST_SKIP() << "127.0.0.1:" << kViewerPort << " is taken";

    {
        ScopedTempFolder home;
        std::ofstream(home.Path() + "/play.script") << kRoomScript;
        GameProcess game(home.Path(), "", Options(false), ExitCheck::Leaks, home.Path());
        PlayFirstTurns(game);
        // Checked after the program has terminated, so a connection it had made would already be
        // counted.
        EXPECT_EQ(viewer.Connections(), 0) << "without the option nothing is sent";
    }

    ScopedTempFolder home;
    std::ofstream(home.Path() + "/play.script") << kRoomScript;
    GameProcess game(home.Path(), "", Options(true), ExitCheck::Leaks, home.Path());
    PlayFirstTurns(game);
    const std::vector<std::string> messages = viewer.Messages();
    // The count covers both runs, so exactly one also confirms that the first run made none.
    EXPECT_EQ(viewer.Connections(), 1) << "one channel for the whole run";
    // At least the two turn starts up to here, and the commands of the turn
    // played.
    EXPECT_GT(messages.size(), Count(game.Output(), "turn of player")) << game.Output();
    for (const std::string& message : messages)
    {
        ASSERT_FALSE(message.empty());
        // The zero byte lies inside the framed length, so it stays at the end of each kept
        // message.
        EXPECT_EQ(message.back(), '\0') << "each document ends in a zero byte";
        EXPECT_EQ(message.rfind("<Command Type=\"UpdateWorldState\">", 0), 0u) << message;
        // Every board names players 1 and 2 and no third, matching the two seats of the first map.
        EXPECT_NE(message.find("<Player Id=\"1\""), std::string::npos);
        EXPECT_NE(message.find("<Player Id=\"2\""), std::string::npos);
        EXPECT_EQ(message.find("<Player Id=\"3\""), std::string::npos);
    }
}
} // namespace
