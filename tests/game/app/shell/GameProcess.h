#pragma once

// The real game as a child process under SDL's headless video driver (or a
// given X display), with private data folders, its standard error read back.

#include "fakes/ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

class GameProcess final : public ChildProcess
{
public:
    // The game windowed at 320x240 on the headless driver, or, with a display
    // name, on the X11 driver with the given options. A working folder, when
    // given, is the program's current folder.
    explicit GameProcess(const std::string& home, const std::string& display = "",
                         std::vector<std::string> options = {"Fullscreen=0", "ScreenWidth=320",
                                                             "ScreenHeight=240"},
                         ExitCheck exitCheck = ExitCheck::Leaks, const std::string& workingFolder = "")
        : ChildProcess(VANTORR_GAME_PROGRAM, static_cast<std::vector<std::string>&&>(options), Stream::Error,
                       [&]
                       {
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
                               setenv("ASAN_OPTIONS",
                                      (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
                           }
                       })
    {
    }

private:
    // With VANTORR_TEST_GAME_LOG set to a file, the program's lines are also
    // appended there, each after the seconds since this process started, to
    // see where a slow program test spends its time.
    void OnRead(const char* text, size_t count) override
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

    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    bool m_lineStart = true;
};
