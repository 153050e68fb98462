// The real game's frame at 1280 x 720 on the headless driver (llvmpipe) with
// default settings: the main menu, and a room match against computer players
// for two and for four seats, the local seat's turns planned by the computer
// too (DevComputerTurns), so the world view, its HUD and the planner all run
// as in play. Each match is measured twice, through our renderer and through
// the reference (DevReferenceRenderer: the same passes, one draw per mesh,
// unsorted, every state and constant sent on every draw).
//
// The program reports its own frame times (DevFrameStats): wall, main-thread
// and all-threads processor milliseconds per frame over spans of kFramesPerLine frames. The
// first spans after the match starts are left out (programs, textures and
// glyphs are made then), the next kMeasuredLines of each renderer are
// averaged.
//
// With the argument "passes" it measures instead where a match frame's time
// goes (DevPassTimes): per drawing pass, wall and all-threads milliseconds
// per frame, ours beside the reference, each in a run of its own. Those
// frames wait for the GPU after each pass, so they are slower than real ones. "passes 2 ours" measures
// only the 2-player match, and only ours. A match size alone ("2", "4")
// measures that match only, without the main menu.
//
// A plain program rather than a Google Benchmark: one sample is a whole
// process that runs for tens of seconds. Exit status 0 when every figure was
// read, 1 when a run did not get that far.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using std::chrono::minutes;
using std::chrono::seconds;

constexpr int kFramesPerLine = 20;
constexpr int kWarmUpLines = 2;
constexpr int kMeasuredLines = 4;

// Space leaves the intro and the title page; the main menu is up once the
// room button is there.
constexpr const char* kMenuScript = "key Space until btnCreateGame\n";

// The room with `seats` seats, each added seat an expert computer with a
// faction still free; the first map for that many players; Start.
std::string RoomScript(int seats)
{
    std::string script = std::string(kMenuScript) + "click btnCreateGame\n";
    for (int seat = 2; seat <= seats; ++seat)
    {
        const std::string slot = "playerSlot" + std::to_string(seat);
        script += "click " + slot + "\n";
        script += "click " + slot + ".setPlayerType.btnCPUPlayer\n";
        script += "click " + slot + ".setCPUPlayer.btnExpert\n";
        script += "click " + slot + ".selectCharacter.character1|" + slot + ".selectCharacter.character2|" +
                  slot + ".selectCharacter.character3|" + slot + ".selectCharacter.character4\n";
    }
    script += "click frmMapInfo.map01\nclick frmInfoBar.btnStart\n";
    return script;
}

struct Figures
{
    bool read = false;
    double wallMs = 0.0;
    double mainThreadMs = 0.0;
    double allThreadsMs = 0.0;
    // Summed over the measured spans' shadow lines.
    unsigned shadowPasses = 0;
    unsigned shadowDrawn = 0;
    unsigned staticDrawn = 0;
    // Why the maps were drawn: the light moved, casters changed or settled.
    unsigned lightMoved = 0;
    unsigned castersChanged = 0;
    unsigned castersSettled = 0;
    double dynamicCasters = 0.0;
    double casters = 0.0;
    // Per pass, summed over the measured spans: wall and all-threads ms.
    std::map<std::string, std::pair<double, double>> passes;
};

// Adds the pass-times line that follows the frame line at `at`, if any:
//   pass times: <name> <wall>/<all> ms, <name> <wall>/<all> ms, ...
void AddPassLine(const std::string& output, size_t at, Figures& figures)
{
    const size_t line = output.find("pass times:", at);
    if (line == std::string::npos || output.find("frame stats:", at + 1) < line)
        return;
    const size_t end = output.find('\n', line);
    std::stringstream entries(output.substr(line + std::strlen("pass times:"), end - line - 11));
    std::string entry;
    while (std::getline(entries, entry, ','))
    {
        const size_t numbers = entry.find_first_of("0123456789");
        double wall = 0.0, all = 0.0;
        if (numbers == std::string::npos || std::sscanf(entry.c_str() + numbers, "%lf/%lf", &wall, &all) != 2)
            continue;
        std::string name = entry.substr(0, numbers);
        name = name.substr(name.find_first_not_of(' '));
        name = name.substr(0, name.find_last_not_of(' ') + 1);
        figures.passes[name].first += wall;
        figures.passes[name].second += all;
    }
}

// Adds the shadow line that follows the frame line at `at`, if any.
void AddShadowLine(const std::string& output, size_t at, Figures& figures)
{
    const size_t line = output.find("shadow map:", at);
    if (line == std::string::npos || output.find("frame stats:", at + 1) < line)
        return;
    unsigned drawn = 0, passes = 0, moved = 0, changed = 0, settled = 0, unknown = 0, staticDrawn = 0;
    double staticCasters = 0.0, dynamic = 0.0, casters = 0.0;
    if (std::sscanf(
            output.c_str() + line,
            "shadow map: drawn %u of %u passes (light moved %u, casters changed %u, casters settled %u, "
            "contents unknown %u), static map drawn %u times with %lf casters, %lf dynamic casters and "
            "%lf of",
            &drawn, &passes, &moved, &changed, &settled, &unknown, &staticDrawn, &staticCasters, &dynamic,
            &casters) != 10)
        return;
    figures.shadowPasses += passes;
    figures.shadowDrawn += drawn;
    figures.staticDrawn += staticDrawn;
    figures.lightMoved += moved;
    figures.castersChanged += changed;
    figures.castersSettled += settled;
    figures.dynamicCasters += dynamic * drawn;
    figures.casters += casters * drawn;
}

// Which renderer drew the span of a frame line.
enum class DrawnBy
{
    Either, // the run draws with one renderer only
    Ours,
    Reference,
};

bool LineSays(const std::string& output, size_t at, const char* words)
{
    const size_t end = output.find('\n', at);
    const size_t found = output.find(words, at);
    return found != std::string::npos && found < end;
}

bool DrawnByMatches(const std::string& output, size_t at, DrawnBy wanted)
{
    switch (wanted)
    {
    case DrawnBy::Ours:
        return LineSays(output, at, ", drawn by ours");
    case DrawnBy::Reference:
        return LineSays(output, at, ", drawn by the reference");
    case DrawnBy::Either:
        break;
    }
    return true;
}

// Averages the statistics lines after `from` that `wanted` drew, leaving out
// the warm-up lines (whoever drew them).
Figures ReadFigures(const std::string& output, size_t from, DrawnBy wanted = DrawnBy::Either)
{
    Figures figures;
    int line = 0;
    int used = 0;
    for (size_t at = output.find("frame stats:", from); at != std::string::npos && used < kMeasuredLines;
         at = output.find("frame stats:", at + 1))
    {
        unsigned frames = 0;
        double wall = 0.0;
        double cpu = 0.0;
        double all = 0.0;
        if (std::sscanf(output.c_str() + at,
                        "frame stats: %u frames, wall %lf ms, main thread %lf ms, all threads %lf ms",
                        &frames, &wall, &cpu, &all) != 4)
            continue;
        if (line++ < kWarmUpLines || !DrawnByMatches(output, at, wanted))
            continue;
        figures.wallMs += wall;
        figures.mainThreadMs += cpu;
        figures.allThreadsMs += all;
        AddShadowLine(output, at, figures);
        AddPassLine(output, at, figures);
        ++used;
    }
    if (used == kMeasuredLines)
    {
        figures.read = true;
        figures.wallMs /= used;
        figures.mainThreadMs /= used;
        figures.allThreadsMs /= used;
        for (auto& pass : figures.passes)
        {
            pass.second.first /= used;
            pass.second.second /= used;
        }
    }
    return figures;
}

size_t CountLines(const std::string& output, size_t from)
{
    size_t count = 0;
    for (size_t at = output.find("frame stats:", from); at != std::string::npos;
         at = output.find("frame stats:", at + 1))
        ++count;
    return count;
}

// Which renderer a run draws with: ours, the reference, or the two taking turns.
enum class Renderers
{
    Ours,
    Reference,
    TakingTurns,
};

// One run of the program: the script, then `ready` in its log, then the
// spans measured from there. Taking turns, the figures are ours and
// `reference` gets the reference's.
Figures Measure(const std::string& script, const char* ready, Renderers renderers, bool passTimes = false,
                Figures* reference = nullptr)
{
    const char* referenceOption = renderers == Renderers::Ours        ? "0"
                                  : renderers == Renderers::Reference ? "1"
                                                                      : "2";
    const int linesPerRenderer = renderers == Renderers::TakingTurns ? 2 : 1;
    ScopedTempFolder home;
    std::ofstream(home.Path() + "/bench.script") << script;
    std::vector<std::string> options{"Fullscreen=0",
                                     "ScreenWidth=1280",
                                     "ScreenHeight=720",
                                     "DevComputerTurns=1",
                                     "DevInputScript=bench.script",
                                     "DevFrameStats=" + std::to_string(kFramesPerLine),
                                     std::string("DevReferenceRenderer=") + referenceOption,
                                     std::string("DevPassTimes=") + (passTimes ? "1" : "0")};
    GameProcess game(home.Path(), "", options, ExitCheck::Leaks, home.Path());
    Figures figures;
    if (!game.Started() || !game.WaitFor(ready, minutes(3)))
    {
        std::fprintf(stderr, "the program did not reach \"%s\":\n%s\n", ready, game.Output().c_str());
        return figures;
    }
    const size_t from = game.Output().find(ready);
    // Each span is a line; wait for enough of them (bounded), a few
    // seconds' worth at a time.
    const auto end = std::chrono::steady_clock::now() + minutes(5);
    while (CountLines(game.Output(), from) <
               static_cast<size_t>(kWarmUpLines + linesPerRenderer * kMeasuredLines) &&
           std::chrono::steady_clock::now() < end)
        game.WaitFor("frame stats:", seconds(30), game.Output().size());
    figures = ReadFigures(game.Output(), from,
                          renderers == Renderers::TakingTurns ? DrawnBy::Ours : DrawnBy::Either);
    if (reference != nullptr && renderers == Renderers::TakingTurns)
        *reference = ReadFigures(game.Output(), from, DrawnBy::Reference);
    if (!figures.read || (reference != nullptr && !reference->read))
        std::fprintf(stderr, "too few frame lines after \"%s\":\n%s\n", ready, game.Output().c_str());
    game.Terminate(minutes(1));
    return figures;
}

void Print(const char* name, const Figures& figures)
{
    std::printf("%-28s wall %7.2f ms  main thread %7.2f ms  all threads %7.2f ms per frame  %6.1f fps\n",
                name, figures.wallMs, figures.mainThreadMs, figures.allThreadsMs,
                figures.wallMs > 0.0 ? 1000.0 / figures.wallMs : 0.0);
    if (figures.shadowPasses > 0)
    {
        const double drawn = figures.shadowDrawn > 0 ? figures.shadowDrawn : 1.0;
        std::printf("%-28s shadow map drawn in %u of %u frames, its static map in %u; per drawn map %.1f "
                    "casters drawn, %.1f of them dynamic\n",
                    "", figures.shadowDrawn, figures.shadowPasses, figures.staticDrawn,
                    figures.casters / drawn, figures.dynamicCasters / drawn);
        std::printf("%-28s drawn because the light moved %u, casters changed %u, casters settled %u times\n",
                    "", figures.lightMoved, figures.castersChanged, figures.castersSettled);
    }
}

// The pass table of one match size: ours beside the reference.
bool MeasurePasses(int seats, bool withReference)
{
    const std::string script = RoomScript(seats);
    const Figures ours = Measure(script, "Vantorr: match started", Renderers::Ours, true);
    const Figures reference =
        withReference ? Measure(script, "Vantorr: match started", Renderers::Reference, true) : Figures();
    std::printf("%d-player match, ms per frame   ours wall / all threads   reference wall / all threads\n",
                seats);
    std::map<std::string, bool> names;
    for (const auto& pass : ours.passes)
        names[pass.first] = true;
    for (const auto& pass : reference.passes)
        names[pass.first] = true;
    for (const auto& name : names)
    {
        const auto o = ours.passes.count(name.first) ? ours.passes.at(name.first) : std::make_pair(0.0, 0.0);
        const auto r =
            reference.passes.count(name.first) ? reference.passes.at(name.first) : std::make_pair(0.0, 0.0);
        std::printf("  %-28s %8.2f / %8.2f          %8.2f / %8.2f\n", name.first.c_str(), o.first, o.second,
                    r.first, r.second);
    }
    std::printf("  %-28s %8.2f / %8.2f          %8.2f / %8.2f\n", "whole frame", ours.wallMs,
                ours.allThreadsMs, reference.wallMs, reference.allThreadsMs);
    return ours.read && (reference.read || !withReference);
}

} // namespace

int main(int argc, char** argv)
{
    // "passes [seats [ours]]": one match size only, and ours only.
    if (argc > 1 && std::strcmp(argv[1], "passes") == 0)
    {
        bool complete = true;
        const int only = argc > 2 ? std::atoi(argv[2]) : 0;
        const bool withReference = !(argc > 3 && std::strcmp(argv[3], "ours") == 0);
        for (int seats : {2, 4})
            if (only == 0 || only == seats)
                complete = MeasurePasses(seats, withReference) && complete;
        std::fflush(stdout);
        return complete ? 0 : 1;
    }
    // "[seats]": that match size only, without the main menu.
    const int only = argc > 1 ? std::atoi(argv[1]) : 0;
    bool complete = true;
    if (only == 0)
    {
        const Figures menu = Measure(kMenuScript, "input script: done", Renderers::Ours);
        complete = complete && menu.read;
        Print("main menu", menu);
    }
    for (int seats : {2, 4})
    {
        if (only != 0 && only != seats)
            continue;
        const std::string script = RoomScript(seats);
        Figures reference;
        const Figures ours =
            Measure(script, "Vantorr: match started", Renderers::TakingTurns, false, &reference);
        complete = complete && ours.read && reference.read;
        const std::string name = std::to_string(seats) + "-player match";
        Print(name.c_str(), ours);
        Print((name + ", reference").c_str(), reference);
        std::printf("%-28s %.2fx faster than the reference (wall), %.2fx less work (all threads)\n", "",
                    ours.wallMs > 0.0 ? reference.wallMs / ours.wallMs : 0.0,
                    ours.allThreadsMs > 0.0 ? reference.allThreadsMs / ours.allThreadsMs : 0.0);
    }
    std::fflush(stdout);
    return complete ? 0 : 1;
}
