#include "game/app/startup/StartupCommandLine.h"

#include "Core/CommandLine.h"
#include "Core/TextConversions.h"
#include "game/app/system/LobbyInvitation.h"

#include <cstdio>

namespace
{

// The largest back buffer asked for on the command line; larger sizes are
// typing mistakes no display or render target can take.
constexpr uint32_t kLargestCommandLineSize = 16384;
// A span longer than a million frames is a typing mistake.
constexpr uint32_t kMostFramesPerStatistics = 1000000;
// Past this a frame of the slowest build would skip whole animations.
constexpr uint32_t kLargestTimeScale = 100;
// DevReferenceRenderer's value for ours and the reference taking turns.
constexpr uint32_t kAlternateRenderers = 2;

// Digits only: no sign, no blanks, nothing after the number, at most largest.
bool ReadWholeNumber(const char* text, uint32_t largest, uint32_t& number)
{
    number = 0;
    bool usable = text[0] != '\0';
    for (const char* c = text; usable && *c != '\0'; ++c)
    {
        usable = *c >= '0' && *c <= '9';
        number = number * 10 + static_cast<uint32_t>(*c - '0');
        usable = usable && number <= largest;
    }
    return usable;
}

// The size an option gives, or `fallback` when it gives none. A value that is
// not a positive whole number up to the largest size is ignored with a line
// on standard error, so the usual start size applies.
uint32_t ReadSize(const char* key, uint32_t fallback, bool& given)
{
    if (!CommandLine::Has(key))
        return fallback;
    const String* value = CommandLine::GetValue(key);
    const char* text = value != nullptr ? value->CStr() : "";
    uint32_t size = 0;
    if (!ReadWholeNumber(text, kLargestCommandLineSize, size) || size == 0)
    {
        std::fprintf(stderr, "Vantorr: ignoring %s=%s: not a size from 1 to %u\n", key, text,
                     kLargestCommandLineSize);
        return fallback;
    }
    given = true;
    return size;
}

} // namespace

bool ReadLobbyToJoin(uint64_t& lobby)
{
    lobby = 0;
    const String* value = CommandLine::GetValue("connect_lobby");
    return value != nullptr && ReadLobbyId(value->CStr(), lobby);
}

StartupCommandLine ReadStartupCommandLine(uint32_t startWidth, uint32_t startHeight)
{
    StartupCommandLine result{};
    result.width = ReadSize("ScreenWidth", startWidth, result.sizeGiven);
    result.height = ReadSize("ScreenHeight", startHeight, result.sizeGiven);

    result.windowed = false;
    if (const String* value = CommandLine::GetValue("Fullscreen"))
    {
        bool fullScreen = false;
        ParseBoolNumber(*value, fullScreen);
        result.windowed = !fullScreen;
    }

    result.joinLobby = ReadLobbyToJoin(result.lobbyId);
    result.computerPlaysLocalTurns = false;
    if (const String* value = CommandLine::GetValue("DevComputerTurns"))
        ParseBoolNumber(*value, result.computerPlaysLocalTurns);
    result.developerMenuKey = false;
    if (const String* value = CommandLine::GetValue("DevDeveloperMenu"))
        ParseBoolNumber(*value, result.developerMenuKey);
    result.matchTimeScale = 1;
    if (const String* value = CommandLine::GetValue("DevTimeScale"))
    {
        uint32_t scale = 0;
        if (ReadWholeNumber(value->CStr(), kLargestTimeScale, scale) && scale >= 1)
            result.matchTimeScale = scale;
    }
    if (const String* value = CommandLine::GetValue("DevInputScript"))
        result.inputScript = *value;
    result.remoteLogging = false;
    if (const String* value = CommandLine::GetValue("DevRemoteLogging"))
        ParseBoolNumber(*value, result.remoteLogging);
    if (const String* value = CommandLine::GetValue("DevRemoteLogHost"))
        result.remoteLogHost = *value;
    result.framesPerStatistics = 0;
    if (const String* value = CommandLine::GetValue("DevFrameStats"))
    {
        uint32_t frames = 0;
        if (ReadWholeNumber(value->CStr(), kMostFramesPerStatistics, frames))
            result.framesPerStatistics = frames;
    }
    result.referenceRenderer = false;
    result.alternateRenderers = false;
    if (const String* value = CommandLine::GetValue("DevReferenceRenderer"))
    {
        uint32_t mode = 0;
        if (ReadWholeNumber(value->CStr(), kAlternateRenderers, mode) && mode == kAlternateRenderers)
            result.alternateRenderers = true;
        else
            ParseBoolNumber(*value, result.referenceRenderer);
    }
    result.passTimes = false;
    if (const String* value = CommandLine::GetValue("DevPassTimes"))
        ParseBoolNumber(*value, result.passTimes);
    return result;
}
