#pragma once

#include <cstdint>

#include "Core/String.h"

// What the command line changes at start-up:
//   ScreenWidth=<n>, ScreenHeight=<n>   back-buffer size; a value that is not
//                                       a size from 1 to 16384 is ignored
//                                       (with a line on standard error)
//   Fullscreen=<n>                      0 gives a window; absent: full screen
//   +connect_lobby <id>                 a lobby to join once the game runs
//                                       (see ReadLobbyId for the ids taken;
//                                       another id is ignored)
//   DevComputerTurns=<n>                developers' test switch: not 0 has the
//                                       expert planner play the turns of the
//                                       persons here (never online); absent
//                                       or 0: off
//   DevDeveloperMenu=<n>                developers' test switch: not 0 has
//                                       F11 open the developer menu while a
//                                       person here has his turn (a test can
//                                       then end a match for certain); absent
//                                       or 0: off
//   DevTimeScale=<n>                    developers' test aid: the match's
//                                       animations, pauses and turn clock run
//                                       n times faster (a whole number from 1
//                                       to 100; the planner's own time limit
//                                       stays in real seconds); absent or
//                                       another value: 1
//   DevInputScript=<file>               developers' test aid: mouse and key
//                                       input read from that file (see
//                                       platform/window/InputScript.h); the
//                                       name cannot hold '-' or a blank, a
//                                       relative one starts in the working
//                                       folder; absent: none
//   DevRemoteLogging=<n>                developers' switch: not 0 sends the
//                                       world-state log from the start;
//                                       absent or 0: off
//   DevRemoteLogHost=<address>          the world-state log's viewer (dotted
//                                       IPv4); absent: the built-in default
//   DevFrameStats=<n>                   developers' measuring aid: a line on
//                                       standard error every n presented
//                                       frames with the wall and main-thread
//                                       milliseconds per frame; absent or 0:
//                                       off
//   DevReferenceRenderer=<n>            developers' measuring aid: not 0 has
//                                       the scene drawn unsorted, with every
//                                       state and constant sent on every
//                                       draw (the baseline our frame is
//                                       measured against); 2 has ours and
//                                       that baseline take turns, a
//                                       DevFrameStats span each, ours first
//                                       (so both are measured on the same
//                                       match at the same time); absent or
//                                       0: off
//   DevPassTimes=<n>                    developers' measuring aid: not 0 adds
//                                       to each DevFrameStats line a line of
//                                       the time each drawing pass took, the
//                                       GPU waited for after each (slower
//                                       frames); absent or 0: off
struct StartupCommandLine
{
    uint32_t width;
    uint32_t height;
    // Whether a usable size came from the command line.
    bool sizeGiven;
    bool windowed;
    bool joinLobby;
    uint64_t lobbyId;
    bool computerPlaysLocalTurns;
    bool developerMenuKey;
    // 1 without the option.
    uint32_t matchTimeScale;
    // Empty without the option.
    String inputScript;
    bool remoteLogging;
    // Empty without the option.
    String remoteLogHost;
    // 0 without the option.
    uint32_t framesPerStatistics;
    bool referenceRenderer;
    // Ours and the reference take turns, a statistics span each.
    bool alternateRenderers;
    bool passTimes;
};

// The lobby "connect_lobby" names on the parsed command line; false (and 0)
// without the option or with an id that is not one.
bool ReadLobbyToJoin(uint64_t& lobby);

// Reads the options of the parsed command line (CommandLine::Parse);
// startWidth and startHeight are used where no size is given.
StartupCommandLine ReadStartupCommandLine(uint32_t startWidth, uint32_t startHeight);
