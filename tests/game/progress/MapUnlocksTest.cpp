/*
 * Tests the campaign progress rules: the winning streak over the last band's maps, how maps map to
 * bands, and MapUnlockTracker. After a campaign match, the tracker opens maps the player's points
 * can afford and announces each newly opened map once.
 */
#include "game/progress/MapUnlocks.h"
#include "game/progress/MapUnlockTracker.h"

#include "game/match/turns/GameModeRecord.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/RecordingAnnouncer.h"

#include <gtest/gtest.h>

// The streak counts maps 18 to 23 won in order. Map 18 always restarts it at 1, and a skip such as
// 18 then 20 resets it to 0. Winning 19 from 0 stays 0, and maps below 18 leave it unchanged.
// Reaching 23 gives 6, the goal.
TEST(WinningStreak, CountsTheLastBandsMapsWonInARow)
{
    struct Step
    {
        int32_t map;
        int32_t streak; // after winning it
    } steps[] = {
        {5, 0},  {18, 1}, {19, 2}, {20, 3}, {21, 4}, {22, 5}, {23, 6}, // the goal
        {3, 6},                                                        // below the band: kept
        {18, 1}, {20, 0},                                              // a skip
        {19, 0}, {18, 1}, {18, 1},                                     // the band's first map again
    };
    int32_t streak = 0;
    for (const Step& step : steps)
    {
        streak = NextWinningStreak(streak, step.map);
        EXPECT_EQ(streak, step.streak) << step.map;
    }
    EXPECT_EQ(WinningStreakGoal(), 6);
}

// Bands do not follow map order: map 18 is in band 1, while maps 6 and 17 are in bands 2 and 3.
TEST(CampaignBands, StartsAndBandsAgree)
{
    for (int32_t map = 0; map < 30; ++map)
    {
        const int32_t band = CampaignLevelBand(map);
        EXPECT_LE(CampaignBandStart(band), map) << map;
    }
    EXPECT_EQ(CampaignLevelBand(6), 2);
    EXPECT_EQ(CampaignLevelBand(17), 3);
    EXPECT_EQ(CampaignLevelBand(18), 1);
}

namespace
{
// Campaign maps 0-5 on levels 10-15, needing 0, 0, 6, 9, 30, 10 points.
ProgressTables Campaign()
{
    ProgressTables tables;
    // 16 levels, so campaign levels 10 to 15 exist.
    tables.levelCount = 16;
    const int32_t needs[] = {0, 0, 6, 9, 30, 10};
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    for (int32_t i = 0; i < 6; ++i)
        tables.campaign.PushBack(CampaignEntry{10 + i, needs[i], String(names[i])});
    return tables;
}
} // namespace

TEST(MapUnlockTracker, OpensTheAffordableRunAfterThisMapOneNoteEach)
{
    const ProgressTables tables = Campaign();
    PlayerProgress progress(tables);
    progress.SetEmoPointsRewarded(0, 6);
    // 12 points affords C (6) and D (9) but not E (30). F needs only 10 but is never opened,
    // because opening stops at E.
    progress.SetEmoPointsRewarded(1, 6); // 12 points: C and D yes, E no, F never reached
    RecordingAnnouncer announcer;
    MapUnlockTracker tracker(kGameModeCampaign, 1, 1, progress, announcer, tables);
    tracker.OnPostGameShown();
    EXPECT_TRUE(progress.IsLevelUnlocked(12));
    EXPECT_TRUE(progress.IsLevelUnlocked(13));
    EXPECT_FALSE(progress.IsLevelUnlocked(14));
    EXPECT_FALSE(progress.IsLevelUnlocked(15));
    EXPECT_EQ(announcer.notes, (std::vector<std::string>{"<Label_NewMapsUnlocked>\n\n<Level_C>",
                                                         "<Label_NewMapsUnlocked>\n\n<Level_D>"}));
    // Shown again: nothing new to announce.
    tracker.OnPostGameShown();
    EXPECT_EQ(announcer.notes.size(), 2u);
}

TEST(MapUnlockTracker, ActsOnlyInCampaignMatchesAndOnTheLocalWin)
{
    const ProgressTables tables = Campaign();
    for (uint32_t mode : {kGameModeLocal, kGameModeOnline, kGameModeTutorial, kGameModeCampaign})
    {
        PlayerProgress progress(tables);
        progress.SetEmoPointsRewarded(0, 6);
        progress.SetWinningStreak(2);
        RecordingAnnouncer announcer;
        MapUnlockTracker tracker(mode, 2, 1, progress, announcer, tables);
        // A win by another player does not move the streak.
        tracker.OnMatchWon(1); // not the local player
        EXPECT_EQ(progress.GetWinningStreak(), 2);
        tracker.OnMatchWon(2);
        tracker.OnPostGameShown();
        const bool campaign = mode == kGameModeCampaign;
        // Only the campaign opens C, whose 6-point cost matches the 6 points rewarded.
        EXPECT_EQ(progress.IsLevelUnlocked(12), campaign) << mode;
        EXPECT_EQ(announcer.notes.size(), campaign ? 1u : 0u) << mode;
        // Map 1 is below the last band: the streak is kept either way.
        EXPECT_EQ(progress.GetWinningStreak(), 2) << mode;
    }
}
