#pragma once

#include "Core/WString.h"

#include <cstdint>

class FatalErrorTable;

// Which text a fatal-error code shows and the code the player sees (and the
// process ends with). Codes 1000 to 1999 ending in 1 or 2 are out of system or
// video memory; the other last digits of those codes only tell where in the
// renderer the failure happened and are dropped.
struct FatalErrorCategory
{
    int label;
    int32_t shownCode;
};

FatalErrorCategory ClassifyFatalError(int32_t code);

// "E%04i: " and the label's text in the given language, e.g.
// "E1011: Out of system memory.\n...".
WString FormatFatalErrorText(const FatalErrorTable& table, int32_t code, int languageId);

// Builds the table of texts (once) and makes ReportFatalError the engine's
// fatal-error handler. Runs before any other start-up step can fail.
void InstallFatalErrorHandler();

// The installed handler: logs the code and the developer's message to standard
// error, shows the player the localised text in an error box captioned
// "Vantorr." and ends the process at once with the shown code. Never returns.
[[noreturn]] int ReportFatalError(int32_t code, const char* message);

// The table built by InstallFatalErrorHandler (built on first use otherwise).
const FatalErrorTable& GetFatalErrorTable();
