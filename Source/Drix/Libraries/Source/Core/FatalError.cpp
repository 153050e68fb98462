/*
 * Routes fatal errors through two replaceable function pointers, one for bare messages and one for
 * coded messages; both start at handlers that show an error box and exit with status 1.
 */
#include "Core/FatalError.h"

#include "platform/os/MessageBox.h"

#include <cstdlib>

namespace
{
constexpr const char* kFatalErrorCaption = "An error has occured.";

FatalMessageHandler g_messageHandler = &ShowErrorAndExit;
FatalErrorHandler g_codeHandler = &ShowCodedErrorAndExit;
} // namespace

void SetFatalMessageHandler(FatalMessageHandler handler)
{
    g_messageHandler = handler;
}

FatalMessageHandler GetFatalMessageHandler()
{
    return g_messageHandler;
}

// Returns the new handler, not the one it replaced.
FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler)
{
    g_codeHandler = handler;
    return handler;
}

FatalErrorHandler GetFatalErrorHandler()
{
    return g_codeHandler;
}

int FatalError(int32_t code, const char* message)
{
    // Whatever the handler returns is passed through; the default handler never returns.
    return g_codeHandler(code, message);
}

int FatalError(int32_t code, const String& message)
{
    return FatalError(code, message.CStr());
}

void FatalError(const char* message)
{
    g_messageHandler(message);
}

void FatalError(const String& message)
{
    FatalError(message.CStr());
}

void ShowErrorAndExit(const char* message)
{
    Platform::ShowMessageBox(kFatalErrorCaption, message, Platform::MessageBoxKind::Error);
    std::exit(1);
}

// The code is ignored, so the exit status stays 1.
int ShowCodedErrorAndExit(int32_t /*code*/, const char* message)
{
    ShowErrorAndExit(message);
}
