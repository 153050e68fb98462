#pragma once

#include "Core/OwnerPtr.h"
#include "game/match/GameContext.h"

#include <cstdint>

class AppFacade;
struct MatchStartInfo;

// The mode of a match as the application starts it: online (1), the visual
// theme and the time of day it starts at.
struct MatchModeRecord
{
    uint32_t gameMode = 0;
    uint32_t visualTheme = 0;
    float startTime = 0.0f;
};

// Builds play states: a level-table entry's match, and an online match from a
// game room's start record. The play state implements it; a null result
// means no match could be built.
class MatchFactory
{
public:
    virtual ~MatchFactory() = default;
    virtual OwnerPtr<GameContext> CreateLevelMatch(AppFacade& app, uint32_t levelIndex) = 0;
    virtual OwnerPtr<GameContext> CreateRoomMatch(AppFacade& app, const MatchStartInfo& start,
                                                  const MatchModeRecord& mode) = 0;
    // The day-night cycle's length in seconds (the general rules).
    virtual float GetDayNightCycleDuration() const = 0;
};

// Stands in until the play state exists: no match is ever built.
class NullMatchFactory final : public MatchFactory
{
public:
    OwnerPtr<GameContext> CreateLevelMatch(AppFacade&, uint32_t) override { return {}; }
    OwnerPtr<GameContext> CreateRoomMatch(AppFacade&, const MatchStartInfo&, const MatchModeRecord&) override
    {
        return {};
    }
    float GetDayNightCycleDuration() const override { return 0.0f; }
};
