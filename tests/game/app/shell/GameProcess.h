#pragma once

// The real game as a child process under SDL's headless video driver (or a
// given X display), with private data folders, its standard error read back.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// How long a freshly started copy of the sanitizer build may take to reach
// its first page or its first match. Quiet, the content loads in about 17 s;
// with a second build or test suite on the machine (load 50) it has taken
// over 3 minutes, and a copy that is merely slow must not fail the test.
constexpr std::chrono::minutes kStartUpLimit{8};

// What the sanitizer build checks when the program ends. Only a test that
// times the exit itself (seconds from the close to the end) skips the leak
// check: under load that check alone can outlast such a bound. These are
// GameProgramOnX.FullScreenEndsWhenItsWindowIsDestroyed and
// GameProgramOnX.FullScreenQuitsOnSigtermAndCtrlC.
enum class ExitCheck
{
    Leaks,
    TimedExitWithoutLeaks,
};

// Writes the player's settings file ("settings.dat") into the data folder a
// GameProcess with this home uses, before the program starts, with the
// graphics a player on a slow machine picks: no shadows, particles, lighting,
// post effects, antialiasing or vertical sync. A test that plays a whole match
// then spends the sanitizer build's frames on the match rather than on the
// software renderer's pixels. False when the file was not written.
// (GameProcess.cpp; its test program links game_progress.)
bool WriteLowGraphicsSettings(const std::string& home);

class GameProcess
{
public:
    // The game windowed at 320x240 on the headless driver, or, with a display
    // name, on the X11 driver with the given options. A working folder, when
    // given, is the program's current folder.
    explicit GameProcess(const std::string& home, const std::string& display = "",
                         std::vector<std::string> options = {"Fullscreen=0", "ScreenWidth=320",
                                                             "ScreenHeight=240"},
                         ExitCheck exitCheck = ExitCheck::Leaks, const std::string& workingFolder = "")
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            dup2(pipeEnds[1], STDERR_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            setenv("SDL_VIDEODRIVER", display.empty() ? "offscreen" : "x11", 1);
            if (!display.empty())
                setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
                _exit(126);
            setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
            if (exitCheck == ExitCheck::TimedExitWithoutLeaks)
            {
                const char* asan = getenv("ASAN_OPTIONS");
                setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
            }
            std::vector<char*> arguments{const_cast<char*>(VANTORR_GAME_PROGRAM)};
            for (std::string& option : options)
                arguments.push_back(option.data());
            arguments.push_back(nullptr);
            execv(VANTORR_GAME_PROGRAM, arguments.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }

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

    // Reads the game's standard error until it holds `text` (at or after
    // `from`) or the time is up.
    bool WaitFor(const std::string& text, std::chrono::seconds limit, size_t from = 0)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (m_text.find(text, from) == std::string::npos)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count())))
                return false;
        }
        return true;
    }

    // Sends SIGTERM (or another signal) and waits (bounded) for the exit; the exit status, or -1.
    int Terminate(std::chrono::seconds limit, int signal = SIGTERM)
    {
        kill(m_pid, signal);
        return WaitForExit(limit);
    }

    // Waits (bounded) for the exit: the exit status, -1 for a signal or the
    // time running out (see Exited).
    int WaitForExit(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end)
        {
            ReadSome(50);
            const pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid)
            {
                m_exited = true;
                while (ReadSome(50))
                {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }

    const std::string& Output() const { return m_text; }
    pid_t Pid() const { return m_pid; }
    bool Exited() const { return m_exited; }

private:
    bool ReadSome(int milliseconds)
    {
        pollfd entry{m_output, POLLIN, 0};
        if (poll(&entry, 1, milliseconds) <= 0)
            return false;
        char buffer[4096];
        const ssize_t count = read(m_output, buffer, sizeof(buffer));
        if (count <= 0)
            return false;
        m_text.append(buffer, static_cast<size_t>(count));
        EchoStamped(buffer, static_cast<size_t>(count));
        return true;
    }

    // With VANTORR_TEST_GAME_LOG set to a file, the program's lines are also
    // appended there, each after the seconds since this process started, to
    // see where a slow program test spends its time.
    void EchoStamped(const char* text, size_t count)
    {
        const char* path = getenv("VANTORR_TEST_GAME_LOG");
        if (path == nullptr || *path == '\0')
            return;
        FILE* file = fopen(path, "a");
        if (file == nullptr)
            return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        for (size_t i = 0; i < count; ++i)
        {
            if (m_lineStart)
                fprintf(file, "%8.2f ", seconds);
            fputc(text[i], file);
            m_lineStart = text[i] == '\n';
        }
        fclose(file);
    }

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_exited = false;
    std::string m_text;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    bool m_lineStart = true;
};
