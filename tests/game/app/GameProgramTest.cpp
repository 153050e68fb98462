// Starts the real game under SDL's headless video driver and closes it the
// way the system closes a program: SIGTERM, which the window layer turns into
// a close message for the game's window.

#include "fakes/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Runs the game program as a child process with its standard error sent into a pipe, and collects
// that text in the parent. Text read by earlier calls stays in m_text, so a later wait also
// matches lines that have already arrived.
class GameProcess
{
public:
    explicit GameProcess(const std::string& home)
    {
        // If the pipe cannot be made, m_pid stays -1 and Started() reports false.
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            // In the child, standard error becomes the pipe's write end, and both original ends
            // are closed so the duplicate is the child's only handle on the pipe.
            dup2(pipeEnds[1], STDERR_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            // Headless video, dummy audio, and data and runtime folders inside the temporary home,
            // so the game's files land there.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
            execl(VANTORR_GAME_PROGRAM, VANTORR_GAME_PROGRAM, "Fullscreen=0", "ScreenWidth=320",
                  "ScreenHeight=240", static_cast<char*>(nullptr));
            // execl returns only on failure. _exit ends the forked copy without running the
            // parent's exit handlers or flushing its copied stdio buffers.
            _exit(127);
        }
        // The parent closes its write end so that read() returns 0 once the child and everything
        // it started have closed theirs.
        close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }

    // A child that Terminate did not reap, for example one still running after the deadline, is
    // killed and reaped here so no process outlives the test.
    ~GameProcess()
    {
        if (m_pid > 0 && !m_exited)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }

    bool Started() const { return m_pid > 0 && m_output >= 0; }

    // Reads the game's standard error until it holds `text` or the time is up.
    bool WaitFor(const std::string& text, std::chrono::seconds limit)
    {
        // The remaining time is recomputed on every pass, so the total wait stays within `limit`.
        // A poll time-out, end of file or read error ends the wait with false.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (m_text.find(text) == std::string::npos)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count())))
                return false;
        }
        return true;
    }

    // Sends SIGTERM and waits (bounded) for the exit; the exit status, or -1.
    int Terminate(std::chrono::seconds limit)
    {
        kill(m_pid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end)
        {
            // Reading between waitpid checks paces the loop at about 50 ms and keeps draining the
            // pipe while the game shuts down.
            ReadSome(50);
            const pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid)
            {
                m_exited = true;
                // After the exit, output still buffered in the pipe is read until a 50 ms poll
                // finds nothing or end of file is reached.
                while (ReadSome(50))
                {
                }
                // A death by signal gives -1, the same value as running out of time.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }

    const std::string& Output() const { return m_text; }

private:
    bool ReadSome(int milliseconds)
    {
        pollfd entry{m_output, POLLIN, 0};
        // Returns false on time-out or poll error, and on a read of 0, which is end of file.
        if (poll(&entry, 1, milliseconds) <= 0)
            return false;
        char buffer[4096];
        const ssize_t count = read(m_output, buffer, sizeof(buffer));
        if (count <= 0)
            return false;
        m_text.append(buffer, static_cast<size_t>(count));
        return true;
    }

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_exited = false;
    std::string m_text;
};

// Waits for the front-end line, then expects exit status 0, the shut-down line and no start-up
// close line. The output is printed on any failure.
TEST(GameProgram, RunsIntoTheFrontEndAndShutsDownCleanlyWhenClosed)
{
    ScopedTempFolder home;
    GameProcess game(home.Path());
    ASSERT_TRUE(game.Started());
    // Loading, the 8 s logo and the intro.
    ASSERT_TRUE(game.WaitFor("Vantorr: front end", std::chrono::seconds(120))) << game.Output();
    EXPECT_EQ(game.Terminate(std::chrono::seconds(60)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("closed during start-up"), std::string::npos) << game.Output();
}

// Closes the game right after content has loaded. It must report a close during start-up and never
// reach the normal shut-down line.
TEST(GameProgram, ClosingDuringStartUpEndsAtOnce)
{
    ScopedTempFolder home;
    GameProcess game(home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Vantorr: content loaded", std::chrono::seconds(120))) << game.Output();
    EXPECT_EQ(game.Terminate(std::chrono::seconds(60)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: closed during start-up"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
}

} // namespace
