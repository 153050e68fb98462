#pragma once

#include "platform/window/NativeWindow.h"

#include <string_view>

union SDL_Event;

namespace Platform
{

// A developers' test aid: mouse and key input read from a script file and
// handed to the message pump as if the system had sent it, so that a test can
// drive the program where no one can type or click (the headless video
// driver). Nothing happens unless a script is opened.
//
// One command a line; blank lines and lines starting with '#' are skipped:
//   wait <frames>                 lets that many frames pass
//   move <x> <y>                  moves the cursor to client pixel (x, y)
//   click <x> <y>                 moves there, presses and releases the left button
//   click <target>[|<target>...] [<seconds>]
//                                 the same at the first target the finder places;
//                                 waits until one is placed, at most the seconds
//                                 given or kTargetWaitSeconds (the game's finder
//                                 also places "text:Words_shown", '_' for a space,
//                                 where a shown text begins with those words)
//   click [own] tile <index>[|<index>...] [<seconds>]
//   move [own] tile <index>[|<index>...] [<seconds>]
//                                 the same at a board tile of that index, the
//                                 finder's targets "tile <index>" (any tile) and
//                                 "own tile <index>" (only a tile of the player
//                                 whose turn it is)
//   hold <seconds>                later clicks and keys are held that long (wall
//                                 time, 0.1 for a quick tap): the press comes
//                                 right after the current frame and the release
//                                 in the first frame after the time is up, so at
//                                 a slow frame rate both may come in one frame
//   key <name>                    presses and releases the key of that SDL scancode
//                                 name ("Escape", "Return", "Space"), or keys held
//                                 together ("Shift+E"; Shift, Ctrl, Alt: the left ones)
//   key <name> until <target>[|...] [<seconds>]
//                                 presses it every 30 frames until the finder
//                                 places a target (which is not clicked; it is
//                                 looked for in every frame), for at most the
//                                 seconds given or kTargetWaitSeconds
// Without a hold time the press, the release and the next command each come
// a few frames after the one before, so the program sees them in separate
// frames. A target not placed in time, or a line not understood, ends the
// script with a line on standard error.

// Places a named target (the finder's own naming) at a client pixel; false
// when it is not there to be clicked now.
using InputScriptFinder = bool (*)(void* context, std::string_view target, Point& client);

inline constexpr unsigned kTargetWaitSeconds = 120;

// Reads the script; false (with a line on standard error) when the file
// cannot be read. A script opened while another runs replaces it.
bool OpenInputScript(const char* path);
void SetInputScriptFinder(InputScriptFinder finder, void* context);
void CloseInputScript();
// Whether a script has commands left to run.
bool IsInputScriptRunning();

// For the message pump, once a frame: runs the script on by one frame and
// gives the events of this frame, one a call; false when there are no more.
bool NextScriptedEvent(SDL_Event& event);
// Marks the start of the next frame.
void EndInputScriptFrame();

} // namespace Platform
