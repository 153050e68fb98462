#include "platform/window/InputScript.h"

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Platform
{

namespace
{

// Frames between a move, its press, its release and the next command.
constexpr int kFramesBetween = 3;
// Frames between the presses of a key repeated until its target comes.
constexpr int kRepeatFrames = 30;

// One scripted event and the frames to let pass before it; a step without
// an event only waits. A timed step also comes a number of milliseconds after
// the step before it was due, in the first frame at or after that time.
struct Step
{
    int framesBefore = 0;
    int64_t millisecondsAfter = -1;
    bool hasEvent = false;
    SDL_Event event{};
};

struct Script
{
    std::vector<std::string> lines;
    size_t next = 0;
    std::deque<Step> steps;
    std::deque<SDL_Event> frameEvents;
    bool frameStepped = false;
    bool running = false;
    // When the pending click started waiting for its target (SDL ticks), 0 when none waits.
    uint64_t waitingSince = 0;
    // Frames until a key waiting for its target is pressed again.
    int framesToRepeat = 0;
    // When the last step was due (SDL ticks): timed steps count from there.
    uint64_t lastDue = 0;
    // How long clicks and keys are held (milliseconds); negative: a few frames.
    int64_t holdMilliseconds = -1;
    InputScriptFinder finder = nullptr;
    void* context = nullptr;
};

Script g_script;

void Stop(const char* why, const std::string& line)
{
    if (why != nullptr)
        std::fprintf(stderr, "input script: line %zu \"%s\": %s; script stopped\n", g_script.next,
                     line.c_str(), why);
    else
        std::fprintf(stderr, "input script: done\n");
    g_script.running = false;
    g_script.steps.clear();
}

void AddStep(int framesBefore, const SDL_Event* event)
{
    Step step;
    step.framesBefore = framesBefore;
    if (event != nullptr)
    {
        step.hasEvent = true;
        step.event = *event;
    }
    g_script.steps.push_back(step);
}

void AddTimedStep(int framesBefore, int64_t millisecondsAfter, const SDL_Event& event)
{
    AddStep(framesBefore, &event);
    g_script.steps.back().millisecondsAfter = millisecondsAfter;
}

// A press and its release as a hand makes them: with a hold time the hand
// presses while the frame the line runs in goes on, so the press reaches the
// program in the next frame, and releases that long after pressing, so at a
// slow frame rate both reach it in one frame; without a hold time each comes
// a few frames after the other.
void AddPressAndRelease(const SDL_Event& press, const SDL_Event& release)
{
    if (g_script.holdMilliseconds < 0)
    {
        AddStep(kFramesBetween, &press);
        AddStep(kFramesBetween, &release);
        return;
    }
    AddTimedStep(1, 0, press);
    AddTimedStep(0, g_script.holdMilliseconds, release);
}

SDL_Event MouseEvent(NativeWindow& window, uint32_t type, Point client)
{
    const Point pixel = window.ClientToWindow(client);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        event.motion.windowID = SDL_GetWindowID(window.GetSdlWindow());
        event.motion.x = pixel.x;
        event.motion.y = pixel.y;
    }
    else
    {
        event.button.windowID = SDL_GetWindowID(window.GetSdlWindow());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = pixel.x;
        event.button.y = pixel.y;
    }
    return event;
}

void AddClick(NativeWindow& window, Point client)
{
    const SDL_Event move = MouseEvent(window, SDL_MOUSEMOTION, client);
    const SDL_Event press = MouseEvent(window, SDL_MOUSEBUTTONDOWN, client);
    const SDL_Event release = MouseEvent(window, SDL_MOUSEBUTTONUP, client);
    AddStep(0, &move);
    if (g_script.holdMilliseconds >= 0)
        AddStep(kFramesBetween, nullptr);
    AddPressAndRelease(press, release);
    AddStep(kFramesBetween, nullptr);
}

// The keys of a name like "E", "Space" or "Shift+E" (Shift, Ctrl and Alt
// stand for the left ones); empty when a part names no key.
std::vector<SDL_Scancode> KeysOf(const std::string& name)
{
    std::vector<SDL_Scancode> keys;
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '+'))
    {
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        if (part == "Shift")
            key = SDL_SCANCODE_LSHIFT;
        else if (part == "Ctrl")
            key = SDL_SCANCODE_LCTRL;
        else if (part == "Alt")
            key = SDL_SCANCODE_LALT;
        else
            key = SDL_GetScancodeFromName(part.c_str());
        if (key == SDL_SCANCODE_UNKNOWN)
            return {};
        keys.push_back(key);
    }
    return keys;
}

// Presses the keys in order in one frame and releases them in the other
// order a few frames later; the next command comes `after` frames on.
void AddKeys(NativeWindow& window, const std::vector<SDL_Scancode>& keys, int after)
{
    SDL_Event event{};
    event.key.windowID = SDL_GetWindowID(window.GetSdlWindow());
    const bool timed = g_script.holdMilliseconds >= 0;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = keys[i];
        if (timed)
            AddTimedStep(i == 0 ? 1 : 0, 0, event);
        else
            AddStep(0, &event);
    }
    for (size_t i = keys.size(); i-- > 0;)
    {
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        event.key.keysym.scancode = keys[i];
        const bool first = i + 1 == keys.size();
        if (timed)
            AddTimedStep(0, first ? g_script.holdMilliseconds : 0, event);
        else
            AddStep(first ? kFramesBetween : 0, &event);
    }
    AddStep(after, nullptr);
}

// The first of the '|'-separated targets the finder places.
bool FindTarget(const std::string& targets, Point& client, std::string& found)
{
    if (g_script.finder == nullptr)
        return false;
    std::istringstream names(targets);
    std::string name;
    while (std::getline(names, name, '|'))
    {
        if (!name.empty() && g_script.finder(g_script.context, name, client))
        {
            found = name;
            return true;
        }
    }
    return false;
}

// Board tiles as the finder names them: "[own ]tile 7|46" becomes
// "[own ]tile 7|[own ]tile 46" (first is "own" or "tile"); empty when the
// line names no index.
std::string TileTargets(const std::string& first, std::istringstream& words)
{
    std::string prefix = "tile ";
    std::string word = first;
    if (word == "own")
    {
        prefix = "own tile ";
        words >> word;
    }
    std::string indices;
    if (word != "tile" || !(words >> indices))
        return {};
    std::string targets;
    std::istringstream each(indices);
    std::string index;
    while (std::getline(each, index, '|'))
    {
        if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos)
            return {};
        targets += (targets.empty() ? "" : "|") + prefix + index;
    }
    return targets;
}

// Whether a line waiting for its target has waited its time out (seconds
// read from the line's end, kTargetWaitSeconds without them); starts the
// clock on the first call.
bool WaitedTooLong(std::istringstream& words)
{
    unsigned seconds = kTargetWaitSeconds;
    if (!(words >> seconds))
        seconds = kTargetWaitSeconds;
    const uint64_t now = SDL_GetTicks64();
    if (g_script.waitingSince == 0)
        g_script.waitingSince = now;
    return now - g_script.waitingSince >= seconds * 1000ull;
}

// Turns the next line into steps; false when the line must be tried again
// next frame (a click waiting for its target).
bool RunLine(NativeWindow& window)
{
    const std::string& line = g_script.lines[g_script.next];
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty() || command[0] == '#')
    {
        ++g_script.next;
        return true;
    }
    bool understood = false;
    if (command == "wait")
    {
        int frames = 0;
        understood = static_cast<bool>(words >> frames) && frames >= 0;
        if (understood)
            AddStep(frames, nullptr);
    }
    else if (command == "hold")
    {
        double seconds = 0.0;
        understood = static_cast<bool>(words >> seconds) && seconds >= 0.0 && seconds <= 60.0;
        if (understood)
            g_script.holdMilliseconds = static_cast<int64_t>(seconds * 1000.0 + 0.5);
    }
    else if (command == "move" || command == "click")
    {
        Point client;
        std::string rest;
        words >> rest;
        std::istringstream numbers(line.substr(command.size()));
        const bool tile = rest == "tile" || rest == "own";
        if (tile)
            rest = TileTargets(rest, words);
        if (!tile && numbers >> client.x >> client.y)
        {
            understood = true;
        }
        else if (!rest.empty())
        {
            std::string found;
            if (!FindTarget(rest, client, found))
            {
                if (!WaitedTooLong(words))
                    return false;
                g_script.waitingSince = 0;
                ++g_script.next;
                Stop("no target to click", line);
                return true;
            }
            g_script.waitingSince = 0;
            std::fprintf(stderr, "input script: %s %s at %d,%d\n", command.c_str(), found.c_str(), client.x,
                         client.y);
            understood = true;
        }
        if (understood && command == "move")
        {
            const SDL_Event move = MouseEvent(window, SDL_MOUSEMOTION, client);
            AddStep(0, &move);
            AddStep(kFramesBetween, nullptr);
        }
        else if (understood)
        {
            AddClick(window, client);
        }
    }
    else if (command == "key")
    {
        std::string name;
        std::string until;
        std::string targets;
        words >> name >> until >> targets;
        const std::vector<SDL_Scancode> keys = KeysOf(name);
        understood = !keys.empty() && (until.empty() || (until == "until" && !targets.empty()));
        if (understood && !until.empty())
        {
            Point client;
            std::string found;
            if (FindTarget(targets, client, found))
            {
                g_script.waitingSince = 0;
                g_script.framesToRepeat = 0;
            }
            else
            {
                if (WaitedTooLong(words))
                {
                    g_script.waitingSince = 0;
                    g_script.framesToRepeat = 0;
                    ++g_script.next;
                    Stop("the target never came", line);
                    return true;
                }
                // The target is looked for in every frame, so the script goes
                // on as soon as it comes; the key is pressed again now and then.
                if (g_script.framesToRepeat > 0)
                {
                    --g_script.framesToRepeat;
                    return false;
                }
                AddKeys(window, keys, kFramesBetween);
                g_script.framesToRepeat = kRepeatFrames - 2 * kFramesBetween;
                return true;
            }
        }
        else if (understood)
        {
            AddKeys(window, keys, kFramesBetween);
        }
    }
    ++g_script.next;
    if (!understood)
        Stop("not understood", line);
    return true;
}

// One frame of the script: the events due in this frame go to frameEvents.
void StepFrame()
{
    NativeWindow* window = NativeWindow::First();
    if (!g_script.running || window == nullptr)
        return;
    while (g_script.running)
    {
        if (!g_script.steps.empty())
        {
            Step& step = g_script.steps.front();
            if (step.framesBefore > 0)
            {
                --step.framesBefore;
                return;
            }
            const uint64_t now = SDL_GetTicks64();
            if (step.millisecondsAfter >= 0)
            {
                const uint64_t due = g_script.lastDue + static_cast<uint64_t>(step.millisecondsAfter);
                if (now < due)
                    return;
                g_script.lastDue = due;
            }
            else
            {
                g_script.lastDue = now;
            }
            if (step.hasEvent)
                g_script.frameEvents.push_back(step.event);
            g_script.steps.pop_front();
            continue;
        }
        if (g_script.next >= g_script.lines.size())
        {
            Stop(nullptr, std::string());
            return;
        }
        // Timed steps of the line count from the frame it runs in.
        g_script.lastDue = SDL_GetTicks64();
        if (!RunLine(*window))
            return;
    }
}

} // namespace

bool OpenInputScript(const char* path)
{
    CloseInputScript();
    std::ifstream file(path != nullptr ? path : "");
    if (!file)
    {
        std::fprintf(stderr, "input script: cannot read \"%s\"\n", path != nullptr ? path : "");
        return false;
    }
    std::string line;
    while (std::getline(file, line))
        g_script.lines.push_back(line);
    g_script.running = true;
    return true;
}

void SetInputScriptFinder(InputScriptFinder finder, void* context)
{
    g_script.finder = finder;
    g_script.context = context;
}

void CloseInputScript()
{
    const InputScriptFinder finder = g_script.finder;
    void* const context = g_script.context;
    g_script = Script{};
    g_script.finder = finder;
    g_script.context = context;
}

bool IsInputScriptRunning()
{
    return g_script.running;
}

bool NextScriptedEvent(SDL_Event& event)
{
    if (!g_script.frameStepped)
    {
        g_script.frameStepped = true;
        StepFrame();
    }
    if (g_script.frameEvents.empty())
        return false;
    event = g_script.frameEvents.front();
    g_script.frameEvents.pop_front();
    return true;
}

void EndInputScriptFrame()
{
    g_script.frameStepped = false;
}

} // namespace Platform
