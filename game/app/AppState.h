#pragma once

#include <cstdint>

// The application's states. Start-up is never re-entered; closing the game
// while it is still in start-up ends the process at once.
enum class AppState : uint32_t
{
    Startup = 0, // loading, logo
    InMatch = 1,
    LeaveToMainMenu = 2, // tear the match down, then the main menu
    ReplaceLevel = 3,    // tear the match down, then start the level in the level index
    FrontEnd = 4,
    LeaveToGameRoom = 5, // tear the match down, then a game room for the return room
    LeaveToCampaign = 6,
    LeaveToTutorialMenu = 7,
    LeaveToCredits = 8,
    Intro = 9, // the intro movie
};

// The phases of the start-up state, in order.
enum class StartupPhase : uint32_t
{
    WaitForContent = 0,
    WaitForSoundBanks = 1,
    WaitForStats = 2,
    WaitForUiMovies = 3,
    Logo = 4,
};

// What a pending join does once the application can act on it.
enum class PendingJoin : uint32_t
{
    None = 0,
    Lobby = 1,       // join a lobby (an invitation or the command line)
    OnlineMatch = 2, // start the match a game room handed over
};
