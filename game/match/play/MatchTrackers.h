#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"

class GameContext;
class GameEventListener;

// MatchTrackers: makes the listeners of a match: the map-unlock tracker, the
// title and achievement trackers and the script of a tutorial level. The
// progress subsystem implements it. An empty result means there is no such
// listener.
class MatchTrackers
{
public:
    virtual ~MatchTrackers() = default;

    virtual SharedPtr<GameEventListener> CreateMapUnlockTracker(GameContext& context) = 0;
    virtual SharedPtr<GameEventListener> CreateAchievementTrackers(GameContext& context) = 0;
    virtual SharedPtr<GameEventListener> CreateTitleTrackers(GameContext& context) = 0;
    // The script of tutorial level levelIndex (0-11).
    virtual SharedPtr<GameEventListener> CreateTutorialScript(GameContext& context, uint32_t levelIndex) = 0;
};
