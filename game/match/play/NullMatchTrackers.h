#pragma once

#include "game/match/play/MatchTrackers.h"

// The trackers of a play state given none (a headless match): no listener
// at all.
class NullMatchTrackers final : public MatchTrackers
{
public:
    SharedPtr<GameEventListener> CreateMapUnlockTracker(GameContext&) override { return {}; }
    SharedPtr<GameEventListener> CreateAchievementTrackers(GameContext&) override { return {}; }
    SharedPtr<GameEventListener> CreateTitleTrackers(GameContext&) override { return {}; }
    SharedPtr<GameEventListener> CreateTutorialScript(GameContext&, uint32_t) override { return {}; }
};
