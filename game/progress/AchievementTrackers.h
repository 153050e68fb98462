#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/match/events/GameEventListener.h"

class MatchFacade;
class SteamPlayerProgress;

// What the achievement trackers know of their match.
struct AchievementMatch
{
    const MatchFacade* match = nullptr;
    uint32_t gameMode = 0;
    // This machine's player: the one whose deeds count.
    uint32_t localPlayer = 0;
    // The campaign map index in a campaign match.
    int32_t levelIndex = 0;
    uint32_t playerCount = 0;
    // The session rule "enable_ai_check_for_trophies".
    bool aiCheck = false;
    // Every other player is a computer player of skilled or expert level.
    bool othersAreStrongComputers = false;
    // The board's visual theme (1 snow).
    uint32_t visualTheme = 0;
    uint32_t campaignMapCount = 0;
};

// AchievementTracker: watches one achievement (0-12) during a match and
// unlocks it through the progress record when its rule is met; every
// callback first asks IsOpen, so an achievement unlocks at most once.
class AchievementTracker : public GameEventListener
{
public:
    AchievementTracker(int32_t id, const AchievementMatch& match, SteamPlayerProgress& progress);

    // Not achieved before and not unlocked in this match.
    virtual bool IsOpen() const;
    int32_t GetId() const { return m_id; }

protected:
    void Unlock();
    bool IsLocalWin(uint32_t winner) const { return winner == m_match.localPlayer && IsOpen(); }
    // The owner of a tile, -1 when it is neutral or off the board.
    int32_t OwnerOf(uint32_t tile) const;

    AchievementMatch m_match;
    SteamPlayerProgress& m_progress;

private:
    int32_t m_id;
    bool m_unlockedInMatch = false;
};

// The tracker of one achievement; empty for ids without a tracker here.
SharedPtr<AchievementTracker> CreateAchievementTracker(int32_t id, const AchievementMatch& match,
                                                       SteamPlayerProgress& progress);

// AchievementTrackerSet: the trackers of the achievements this kind of match
// can still give, in order (see the constructor), forwarding the callbacks
// they use.
class AchievementTrackerSet final : public GameEventListener
{
public:
    // Tutorial: 4. Campaign: the band's achievement (band 0: 8, 2: 7, 3: 6,
    // 1: 5), then 9, 12, 4. Local: with the AI check on and some other player
    // not a skilled or expert computer only 12, 4; else 10, 3, 2, 11, with
    // four players 1 and 0, then 12, 4. Online: 12, 4. Achieved ones are left
    // out.
    AchievementTrackerSet(const AchievementMatch& match, SteamPlayerProgress& progress);

    Vector<int32_t> GetTrackedIds() const;

    void OnMatchWon(uint32_t winner) override;
    void OnUnitsMoveOrdered(uint32_t source, uint32_t target, bool byCarrier) override;
    void OnShellFired(uint32_t source, uint32_t target) override;
    void OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                         uint32_t currentPlayer) override;
    void OnEliminationCompleted(uint32_t eliminator, uint32_t eliminated) override;
    void OnTurnPrepared(uint32_t player) override;
    void OnTurnTimeExpired(uint32_t player) override;
    void OnTurnStarted(uint32_t player) override;
    void OnHarvesterBuilt(uint32_t tile) override;
    void OnPlayerEliminated(uint32_t eliminator, uint32_t eliminated) override;
    void OnShellsBuilt(uint32_t tile) override;
    void OnCannonBuilt(uint32_t tile) override;

private:
    void Add(int32_t id, const AchievementMatch& match, SteamPlayerProgress& progress);

    Vector<SharedPtr<AchievementTracker>> m_trackers;
};
