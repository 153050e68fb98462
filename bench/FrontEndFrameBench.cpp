// The real game's front end at 1280 x 720 with default settings: the main
// menu, reached from the intro and title page by a script, in frames per
// second as the program counts them (DevFrameStats), three runs of the whole
// program with the minimum, median and maximum and the load average beside
// them: the software renderer shares the processors with whatever else runs.
//
// Under an X display (DISPLAY set, as under xvfb-run) the game draws into an
// X window as ./run does; otherwise on the headless driver.
//
// A plain program rather than a Google Benchmark: one sample is a whole
// process. Exit status 0 when every run gave its figures, 1 otherwise.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using std::chrono::minutes;
using std::chrono::seconds;

constexpr int kRuns = 3;
constexpr int kFramesPerLine = 60;
// The first span after the menu is up still makes glyphs and programs.
constexpr int kWarmUpLines = 1;
constexpr int kMeasuredLines = 5;

// Space leaves the intro and the title page; the main menu is up once the
// room button is there.
constexpr const char* kMenuScript = "key Space until btnCreateGame\n";
constexpr const char* kReady = "input script: done";

struct Run
{
    bool read = false;
    double wallMs = 0.0;
    double mainThreadMs = 0.0;
    double allThreadsMs = 0.0;
    double load = 0.0;
};

// Averages the frame statistics lines after `from`, leaving out the warm-up
// ones; `count` tells how many lines were there.
Run ReadRun(const std::string& output, size_t from, int& count)
{
    Run run;
    count = 0;
    int used = 0;
    for (size_t at = output.find("frame stats:", from); at != std::string::npos;
         at = output.find("frame stats:", at + 1))
    {
        unsigned frames = 0;
        double wall = 0.0, cpu = 0.0, all = 0.0;
        if (std::sscanf(output.c_str() + at,
                        "frame stats: %u frames, wall %lf ms, main thread %lf ms, all threads %lf ms",
                        &frames, &wall, &cpu, &all) != 4)
            continue;
        if (count++ < kWarmUpLines || used == kMeasuredLines)
            continue;
        run.wallMs += wall;
        run.mainThreadMs += cpu;
        run.allThreadsMs += all;
        ++used;
    }
    if (used == kMeasuredLines)
    {
        run.read = true;
        run.wallMs /= used;
        run.mainThreadMs /= used;
        run.allThreadsMs /= used;
    }
    return run;
}

double LoadAverage()
{
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : 0.0;
}

Run Measure()
{
    ScopedTempFolder home;
    std::ofstream(home.Path() + "/bench.script") << kMenuScript;
    const char* display = std::getenv("DISPLAY");
    const std::vector<std::string> options{"Fullscreen=0", "ScreenWidth=1280", "ScreenHeight=720",
                                           "DevInputScript=bench.script",
                                           "DevFrameStats=" + std::to_string(kFramesPerLine)};
    GameProcess game(home.Path(), display != nullptr ? display : "", options, ExitCheck::Leaks, home.Path());
    Run run;
    if (!game.Started() || !game.WaitFor(kReady, minutes(3)))
    {
        std::fprintf(stderr, "the program did not reach \"%s\":\n%s\n", kReady, game.Output().c_str());
        return run;
    }
    const size_t from = game.Output().find(kReady);
    const auto end = std::chrono::steady_clock::now() + minutes(3);
    int lines = 0;
    while (!ReadRun(game.Output(), from, lines).read && std::chrono::steady_clock::now() < end)
        game.WaitFor("frame stats:", seconds(30), game.Output().size());
    run = ReadRun(game.Output(), from, lines);
    run.load = LoadAverage();
    if (!run.read)
        std::fprintf(stderr, "too few frame lines after \"%s\":\n%s\n", kReady, game.Output().c_str());
    game.Terminate(minutes(1));
    return run;
}

double Fps(const Run& run)
{
    return run.wallMs > 0.0 ? 1000.0 / run.wallMs : 0.0;
}

} // namespace

int main()
{
    std::vector<Run> runs;
    bool complete = true;
    for (int i = 0; i < kRuns; ++i)
    {
        const Run run = Measure();
        complete = complete && run.read;
        std::printf("main menu, run %d: %6.1f fps  wall %6.2f ms  main thread %5.2f ms  all threads %6.2f ms "
                    "per frame  load average %.1f\n",
                    i + 1, Fps(run), run.wallMs, run.mainThreadMs, run.allThreadsMs, run.load);
        std::fflush(stdout);
        runs.push_back(run);
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return Fps(a) < Fps(b); });
    std::printf("main menu: %.1f / %.1f / %.1f fps (min / median / max of %d runs)\n", Fps(runs.front()),
                Fps(runs[runs.size() / 2]), Fps(runs.back()), kRuns);
    return complete ? 0 : 1;
}
