#pragma once

#include <cstdint>

// The kinds of match (GameContext::GetGameMode).
enum GameMode : uint32_t
{
    kGameModeLocal = 0,
    kGameModeOnline = 1,
    kGameModeTutorial = 2,
    kGameModeCampaign = 3,
};

// GameModeRecord: the kind of a match and the look of its level, given to the
// play state when it is made: game mode, visual theme and the day-night cycle
// offset that the level scene starts from.
struct GameModeRecord
{
    uint32_t gameMode = kGameModeLocal;
    uint32_t visualTheme = 0;
    float dayNightCycleOffset = 0.0f;
};
