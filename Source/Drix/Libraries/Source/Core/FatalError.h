#pragma once

#include "Core/String.h"

#include <cstdint>

// The engine's path for failures it cannot recover from: a numeric code and a
// message go to the installed handler. Until the application installs its own
// (a localised message that exits with the code), the defaults show the
// message in an error box captioned "An error has occured." and end the
// process with exit status 1.
//
// FatalError itself does not end the process: it returns when the installed
// handler returns, and its callers carry on after the call.

using FatalMessageHandler = void (*)(const char* message);
using FatalErrorHandler = int (*)(int32_t code, const char* message);

void SetFatalMessageHandler(FatalMessageHandler handler);
FatalMessageHandler GetFatalMessageHandler();

// Returns the handler just set.
FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler);
FatalErrorHandler GetFatalErrorHandler();

// Calls the code handler and returns what it returns.
int FatalError(int32_t code, const char* message);
int FatalError(int32_t code, const String& message);
// Calls the message handler.
void FatalError(const char* message);
void FatalError(const String& message);

// The default handlers: error box, then exit status 1 (the code is not shown).
[[noreturn]] void ShowErrorAndExit(const char* message);
[[noreturn]] int ShowCodedErrorAndExit(int32_t code, const char* message);
