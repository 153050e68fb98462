#pragma once

#include "Core/String.h"

// The program's command line as a process-wide list of (name, value) options,
// in the order given. Rules of its own: every '-' reads as a blank; an option
// is a name=value token (blanks and tabs around either part trimmed) or a
// '+'-prefixed name whose value is the next token. So
//   -ScreenWidth=800 -Fullscreen=0 +connect_lobby 77
// gives ScreenWidth = 800, Fullscreen = 0 and connect_lobby = 77. A value
// cannot hold '-' or a blank. Main thread only.
class CommandLine
{
public:
    // Replaces the option list with the options of text.
    static void Parse(const char* text);

    // Whether some option has that name.
    static bool Has(const char* name);

    // The value of the first option with that name; null when there is none.
    // The pointer stays valid until the next Parse.
    static const String* GetValue(const char* name);

    // The number of options and the option at index (in parse order).
    static size_t GetOptionCount();
    static const String& GetName(size_t index);
};
