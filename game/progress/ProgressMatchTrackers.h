#pragma once

#include "game/match/play/MatchTrackers.h"
#include "game/progress/ProfileTutorialProgress.h"

class ProgressAnnouncer;
class TutorialHudFactory;

// The match's progress listeners over the process-wide profile: the
// map-unlock tracker, the title trackers and the achievement trackers, all
// for this machine's player. Without a profile record there are none. In a
// tutorial match, the level's script, showing on the HUDs that tutorialHuds
// makes (none given: on no HUD).
class ProgressMatchTrackers final : public MatchTrackers
{
public:
    explicit ProgressMatchTrackers(ProgressAnnouncer& announcer, TutorialHudFactory* tutorialHuds = nullptr)
        : m_announcer(announcer), m_tutorialHuds(tutorialHuds)
    {
    }

    SharedPtr<GameEventListener> CreateMapUnlockTracker(GameContext& context) override;
    SharedPtr<GameEventListener> CreateAchievementTrackers(GameContext& context) override;
    SharedPtr<GameEventListener> CreateTitleTrackers(GameContext& context) override;
    SharedPtr<GameEventListener> CreateTutorialScript(GameContext& context, uint32_t levelIndex) override;

private:
    ProgressAnnouncer& m_announcer;
    TutorialHudFactory* m_tutorialHuds;
    ProfileTutorialProgress m_tutorialProfile;
};
