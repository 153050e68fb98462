#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/match/events/GameEventListener.h"
#include "game/progress/ProgressTables.h"

class ProgressAnnouncer;
class SteamPlayerProgress;

// What the title trackers know of their match.
struct TitleMatch
{
    uint32_t gameMode = 0;
    uint32_t localPlayer = 0;
    // The level index: the campaign map index in a campaign, the tutorial
    // level in a tutorial.
    int32_t levelIndex = 0;
    uint32_t playerCount = 0;
    // Rating titles count only in ranked online matches (a match type of 1)
    // when rankedCheck is on.
    uint32_t matchType = 0;
    bool rankedCheck = false;
};

// What the trackers change and tell: the record, the texts and
// notifications, the level tables.
struct TitleServices
{
    SteamPlayerProgress& progress;
    ProgressAnnouncer& announcer;
    const ProgressTables& tables;
};

// TitleTracker: watches for one title (14-24) and, when the local player
// wins a match in which its rule holds, unlocks it: a notification
// ("Label_NewTitleUnlocked", two line breaks, the title's text), the title
// stored in the record, and selected when none is.
class TitleTracker : public GameEventListener
{
public:
    TitleTracker(int32_t title, uint32_t localPlayer, const TitleServices& services);

    // Whether the title can still be earned.
    virtual bool IsOpen() const;
    int32_t GetTitle() const { return m_title; }

    void OnMatchWon(uint32_t winner) override;

private:
    bool RuleHolds() const;
    bool BandAtFullPoints(int32_t first, int32_t end) const;
    void ShowNewTitlePopup();

    int32_t m_title;
    uint32_t m_localPlayer;
    SteamPlayerProgress& m_progress;
    ProgressAnnouncer& m_announcer;
    ProgressTables m_tables;
};

// The single-title tracker of title 14-24; empty for any other.
SharedPtr<GameEventListener> CreateTitleTracker(int32_t title, uint32_t localPlayer,
                                                const TitleServices& services);

// RatingTitleTracker: after a ranked upload, unlocks every title of the
// board whose position the new rank reaches, with enough matches played, and
// announces each; rating titles are never selected by themselves. Needs the
// loaded "scoreboard_titles" rules; without them it does nothing.
class RatingTitleTracker final : public GameEventListener
{
public:
    explicit RatingTitleTracker(const TitleServices& services);

    void OnOverallRatingChanged(uint32_t rank, uint32_t matches) override;
    void OnSizeRatingChanged(uint32_t playerCount, uint32_t rank, uint32_t matches) override;

private:
    void Check(int32_t first, int32_t count, uint32_t rank, uint32_t matches);

    SteamPlayerProgress& m_progress;
    ProgressAnnouncer& m_announcer;
};

// TitleTrackerSet: the trackers of the titles that can still be earned in
// this match, in order: Medalist; Recruit on the last tutorial level; in a
// campaign the band's title (and Crusader in band 1), then the map-size
// title of the player count; in local and online matches the rating titles;
// Veteran last, so that it can follow the other titles of the same win.
// Forwards the win and the two rating callbacks.
class TitleTrackerSet final : public GameEventListener
{
public:
    TitleTrackerSet(const TitleMatch& match, const TitleServices& services);

    void OnMatchWon(uint32_t winner) override;
    void OnOverallRatingChanged(uint32_t rank, uint32_t matches) override;
    void OnSizeRatingChanged(uint32_t playerCount, uint32_t rank, uint32_t matches) override;

    size_t GetTrackerCount() const { return m_trackers.Size(); }

private:
    void Add(int32_t title, const TitleMatch& match, const TitleServices& services);

    Vector<SharedPtr<GameEventListener>> m_trackers;
};
