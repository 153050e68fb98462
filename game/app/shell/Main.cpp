#include "Core/String.h"
#include "game/app/shell/ShellSteps.h"
#include "game/app/shell/SystemShell.h"

// The folder the build writes the content package to.
#ifndef VANTORR_DATA_DIR
#define VANTORR_DATA_DIR "data"
#endif

#ifdef VANTORR_LSAN_SUPPRESSIONS
// LeakSanitizer's defaults when LSAN_OPTIONS does not say otherwise: memory
// that third-party libraries keep past exit is not ours to report.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" VANTORR_LSAN_SUPPRESSIONS;
}
#endif

int main(int argc, char** argv)
{
    // The command line as one text, as the game's parser reads it.
    String commandLine;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            commandLine.PushBack(' ');
        commandLine.Append(argv[i]);
    }
    SystemShell shell(commandLine, String(VANTORR_DATA_DIR));
    return RunShell(shell);
}
