#pragma once

#include <cstdint>

#include "game/match/events/GameEventListener.h"
#include "game/progress/ProgressTables.h"

class PlayerProgress;
class ProgressAnnouncer;

// MapUnlockTracker: in a campaign match, keeps the winning streak when the
// local player wins (OnMatchWon) and, when the post-game page shows, unlocks
// the maps after this one that the player's campaign points now pay for, up
// to the first whose requirement is not met, announcing each newly unlocked
// map. Other matches it leaves alone.
class MapUnlockTracker final : public GameEventListener
{
public:
    MapUnlockTracker(uint32_t gameMode, uint32_t localPlayer, int32_t campaignIndex, PlayerProgress& progress,
                     ProgressAnnouncer& announcer, const ProgressTables& tables);

    void OnMatchWon(uint32_t winner) override;
    void OnPostGameShown() override;

private:
    uint32_t m_gameMode;
    uint32_t m_localPlayer;
    int32_t m_campaignIndex;
    PlayerProgress& m_progress;
    ProgressAnnouncer& m_announcer;
    ProgressTables m_tables;
};
