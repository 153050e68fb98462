#pragma once

#include "Core/OwnerPtr.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"

#include <cstdint>

class AppFacade;
struct MatchStartInfo;

// Builds play states: a level-table entry's match, and an online match from a
// game room's start record with its mode (online, the visual theme and the
// time of day it starts at). A null result means no match could be built.
// PlayStateFactory is the game's.
class MatchFactory
{
public:
    virtual ~MatchFactory() = default;
    virtual OwnerPtr<GameContext> CreateLevelMatch(AppFacade& app, uint32_t levelIndex) = 0;
    virtual OwnerPtr<GameContext> CreateRoomMatch(AppFacade& app, const MatchStartInfo& start,
                                                  const GameModeRecord& mode) = 0;
    // The day-night cycle's length in seconds (the general rules).
    virtual float GetDayNightCycleDuration() const = 0;
    // The UI manager (and the HUD in it) is about to go: keep no pointer into it.
    virtual void ReleaseUi() {}
};
