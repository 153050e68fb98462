/*
 * Reads the start-up window size, the windowed flag and a lobby to join from command-line values,
 * falling back to the given size for each size key that is absent.
 */
#include "game/app/StartupCommandLine.h"

#include "Core/CommandLine.h"
#include "Core/TextConversions.h"

namespace
{

// An absent key gives the fallback, while a present key always gives the parsed value, so a size
// key given without a usable number does not fall back.
uint32_t ReadSize(const char* key, uint32_t fallback)
{
    const String* value = CommandLine::GetValue(key);
    if (value == nullptr)
        return fallback;
    uint32_t size = 0;
    ParseUnsigned(*value, size); // an unreadable size is passed on as 0
    return size;
}

} // namespace

StartupCommandLine ReadStartupCommandLine(uint32_t startWidth, uint32_t startHeight)
{
    StartupCommandLine result{};
    result.width = ReadSize("ScreenWidth", startWidth);
    result.height = ReadSize("ScreenHeight", startHeight);

    // Without the Fullscreen key the start is full screen; a value read as false makes it
    // windowed.
    result.windowed = false;
    if (const String* value = CommandLine::GetValue("Fullscreen"))
    {
        bool fullScreen = false;
        ParseBoolNumber(*value, fullScreen);
        result.windowed = !fullScreen;
    }

    if (const String* value = CommandLine::GetValue("connect_lobby"))
    {
        uint64_t lobby = 0;
        // The lobby is taken only when the parse returns 0, otherwise joinLobby stays false and
        // lobbyId keeps its default.
        if (ParseUnsigned64(*value, lobby) == 0)
        {
            result.joinLobby = true;
            result.lobbyId = lobby;
        }
    }
    return result;
}
