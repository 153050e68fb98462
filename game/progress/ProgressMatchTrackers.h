#pragma once

#include "game/match/play/MatchTrackers.h"

class ProgressAnnouncer;

// The match's progress listeners over the process-wide profile: the
// map-unlock tracker, the title trackers and the achievement trackers, all
// for this machine's player. Without a profile record there are none;
// tutorial scripts are not made here.
class ProgressMatchTrackers final : public MatchTrackers
{
public:
    explicit ProgressMatchTrackers(ProgressAnnouncer& announcer) : m_announcer(announcer) {}

    SharedPtr<GameEventListener> CreateMapUnlockTracker(GameContext& context) override;
    SharedPtr<GameEventListener> CreateAchievementTrackers(GameContext& context) override;
    SharedPtr<GameEventListener> CreateTitleTrackers(GameContext& context) override;
    SharedPtr<GameEventListener> CreateTutorialScript(GameContext&, uint32_t) override { return {}; }

private:
    ProgressAnnouncer& m_announcer;
};
