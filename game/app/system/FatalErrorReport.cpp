/*
 * Turns an engine fatal-error code into a localised message and an exit code. Classification
 * rounds renderer codes down to their tens, except when the last digit marks a memory shortage,
 * and maps the result to a label in the table. The report formats that label with the shown code,
 * shows it in an error box and ends the process. The table is built once and shared through
 * GetFatalErrorTable.
 */
#include "game/app/system/FatalErrorReport.h"

#include "Core/FatalError.h"
#include "game/app/system/FatalErrorTable.h"
#include "game/app/system/PlatformServices.h"
#include "platform/os/MessageBox.h"
#include "platform/os/ProcessExit.h"
#include "platform/os/Utf8Text.h"

#include <cstdio>
#include <string>

namespace
{

constexpr const char* kFatalErrorCaption = "Vantorr.";

// Expects codes already rounded to tens; e.g. 1270 and above, up to 1990, fall through to the
// unknown-error label.
int LabelOfRendererCode(int32_t code)
{
    if (code == 1000 || code == 1010 || code == 1020)
        return FatalErrorTable::kLabelUnableToInitialiseRenderer;
    if (code == 1030 || code == 1040 || code == 1050)
        return FatalErrorTable::kLabelUnableToStartGame;
    if ((code >= 1060 && code <= 1120) || (code >= 1190 && code <= 1260))
        return FatalErrorTable::kLabelVideoResources;
    if (code >= 1130 && code <= 1170)
        return FatalErrorTable::kLabelCriticalRenderError;
    if (code == 1180)
        return FatalErrorTable::kLabelUnableToResetDevice;
    return FatalErrorTable::kLabelUnknownError;
}

} // namespace

FatalErrorCategory ClassifyFatalError(int32_t code)
{
    if (code >= 1000 && code <= 1999)
    {
        // E.g. 1011 keeps its code and shows as out of system memory, while 1063 becomes 1060 and
        // shows as a video-resources failure.
        const int32_t lastDigit = code % 10;
        if (lastDigit == 1)
            return {FatalErrorTable::kLabelOutOfSystemMemory, code};
        if (lastDigit == 2)
            return {FatalErrorTable::kLabelOutOfVideoMemory, code};
        code -= lastDigit;
        return {LabelOfRendererCode(code), code};
    }
    // Codes 0 to 5 all show the content-load text, each with its own code.
    if (code >= 0 && code <= 5)
        return {FatalErrorTable::kLabelUnableToLoadContent, code};
    if (code == 2000)
        return {FatalErrorTable::kLabelUnableToInitialiseStore, code};
    if (code == 2002)
        return {FatalErrorTable::kLabelNeedLogon, code};
    return {FatalErrorTable::kLabelUnknownError, code};
}

WString FormatFatalErrorText(const FatalErrorTable& table, int32_t code, int languageId)
{
    const FatalErrorCategory category = ClassifyFatalError(code);
    char prefix[16];
    std::snprintf(prefix, sizeof(prefix), "E%04i: ", static_cast<int>(category.shownCode));
    return WStringConcat(WidenString(String(prefix)), table.GetText(languageId, category.label));
}

const FatalErrorTable& GetFatalErrorTable()
{
    // A function-local static, so the table is built on the first call only and shared by every
    // later call.
    static const FatalErrorTable table = []
    {
        FatalErrorTable built;
        built.Build();
        return built;
    }();
    return table;
}

void InstallFatalErrorHandler()
{
    // Called only for its side effect: the table is built now rather than while a failure is being
    // reported.
    GetFatalErrorTable();
    SetFatalErrorHandler(&ReportFatalError);
}

int ReportFatalError(int32_t code, const char* message)
{
    const FatalErrorCategory category = ClassifyFatalError(code);
    // The original code goes to the log, while the message box and the exit code use the
    // classified code.
    std::fprintf(stderr, "Fatal error %d: %s\n", static_cast<int>(code), message != nullptr ? message : "");

    const WString text = FormatFatalErrorText(GetFatalErrorTable(), code, GetLanguageId());
    const std::string utf8 = Platform::Utf16ToUtf8(text.CStr());
    Platform::ShowMessageBox(kFatalErrorCaption, utf8.c_str(), Platform::MessageBoxKind::Error);
    Platform::ExitProcessNow(category.shownCode);
}
