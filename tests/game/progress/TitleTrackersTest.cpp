/*
 * Tests which titles a won match unlocks and announces. TitleTrackerSet is checked on how many
 * trackers a match gets. The single TitleTracker for Traveler is checked on its room-map
 * condition. Progress is a SteamPlayerProgress built without a second service, and
 * RecordingAnnouncer turns each looked-up key into "<key>" so expected notes can be written as
 * plain text.
 */
#include "game/progress/TitleTrackers.h"

#include "game/match/rules/PlayerTitles.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/progress/RecordingAnnouncer.h"
#include "game/progress/SteamPlayerProgress.h"

#include <gtest/gtest.h>

namespace
{
// 24 campaign maps on levels 0-23; the 2-player room maps are levels 30-31.
ProgressTables Tables()
{
    ProgressTables tables;
    tables.levelCount = 40;
    for (int32_t i = 0; i < 24; ++i)
        tables.campaign.PushBack(CampaignEntry{i, 0, String("map")});
    tables.roomMaps[0].PushBack(30);
    tables.roomMaps[0].PushBack(31);
    return tables;
}

std::string Note(const char* title)
{
    // An announced title reads as the unlock label, a blank line, then the title's label.
    return std::string("<Label_NewTitleUnlocked>\n\n<Title_") + title + ">";
}
} // namespace

TEST(TitleTrackerSet, ALastBandWinCanEarnEmperorThenCrusaderThenVeteran)
{
    const ProgressTables tables = Tables();
    SteamPlayerProgress progress(tables, nullptr);
    for (uint32_t map = 18; map < 24; ++map)
        progress.SetEmoPointsRewarded(map, 6);
    progress.SetWinningStreak(6);
    for (int32_t title = 0; title < kTitleVeteran; ++title)
        if (title != kTitleEmperor && title != kTitleCrusader && title != kTitleMedalist)
            progress.UnlockTitle(title);
    // Medalist is skipped by the loop and then unlocked anyway, so of the titles below Veteran
    // only Emperor and Crusader remain locked.
    progress.UnlockTitle(kTitleMedalist);
    RecordingAnnouncer announcer;
    TitleMatch match;
    match.gameMode = kGameModeCampaign;
    // The local player is 1, so a win by player 0 earns nothing.
    match.localPlayer = 1;
    match.levelIndex = 20;
    match.playerCount = 3;
    TitleTrackerSet set(match, TitleServices{progress, announcer, tables});

    set.OnMatchWon(0); // someone else won
    EXPECT_TRUE(announcer.notes.empty());
    set.OnMatchWon(1);
    // One win unlocks three titles, announced in this order.
    EXPECT_EQ(announcer.notes,
              (std::vector<std::string>{Note("Emperor"), Note("Crusader"), Note("Veteran")}));
    EXPECT_TRUE(progress.IsTitleUnlocked(kTitleVeteran));
    // The first title earned is the one selected.
    EXPECT_TRUE(progress.HasTitleSelected());
    EXPECT_EQ(progress.GetSelectedTitle(), kTitleEmperor);

    // A second win earns nothing twice.
    set.OnMatchWon(1);
    // A second win adds no notes.
    EXPECT_EQ(announcer.notes.size(), 3u);
}

TEST(TitleTrackerSet, TracksOnlyTheTitlesThisMatchCanStillGive)
{
    const ProgressTables tables = Tables();
    struct Case
    {
        const char* name;
        uint32_t mode;
        int32_t level;
        uint32_t players;
        bool rankedCheck;
        uint32_t matchType;
        size_t trackers; // with Medalist and Veteran open
    } cases[] = {
        {"last tutorial level", kGameModeTutorial, 11, 2, false, 0, 3},
        {"other tutorial level", kGameModeTutorial, 10, 2, false, 0, 2},
        {"campaign band 1, 2 players", kGameModeCampaign, 18, 2, false, 0, 5},
        {"campaign band 0, 4 players", kGameModeCampaign, 2, 4, false, 0, 4},
        {"local, no ranked check", kGameModeLocal, 0, 2, false, 0, 3},
        {"local, ranked check", kGameModeLocal, 0, 2, true, 0, 2},
        {"online ranked, ranked check", kGameModeOnline, 0, 2, true, 1, 3},
    };
    for (const Case& c : cases)
    {
        SteamPlayerProgress progress(tables, nullptr);
        RecordingAnnouncer announcer;
        // The braces follow the case fields: mode, local player 0, level, player count, match
        // type, ranked check.
        TitleMatch match{c.mode, 0, c.level, c.players, c.matchType, c.rankedCheck};
        EXPECT_EQ(TitleTrackerSet(match, TitleServices{progress, announcer, tables}).GetTrackerCount(),
                  c.trackers)
            << c.name;
    }

    // An unlocked title gets no tracker.
    SteamPlayerProgress progress(tables, nullptr);
    progress.UnlockTitle(kTitleMedalist);
    progress.UnlockTitle(kTitleRecruit);
    RecordingAnnouncer announcer;
    TitleMatch tutorial{kGameModeTutorial, 0, 11, 2, 0, false};
    // With Medalist and Recruit unlocked, the last tutorial level drops from three trackers to
    // one.
    EXPECT_EQ(TitleTrackerSet(tutorial, TitleServices{progress, announcer, tables}).GetTrackerCount(), 1u);
}

TEST(TitleTracker, MapSizeTitlesNeedEveryRoomMapOfTheirSize)
{
    ProgressTables tables = Tables();
    // This entry puts room map 31 in the campaign needing 40 points, so it starts locked. Traveler
    // is then earned only after UnlockLevel(31).
    tables.campaign.PushBack(CampaignEntry{31, 40, String("locked room map")});
    SteamPlayerProgress progress(tables, nullptr);
    RecordingAnnouncer announcer;
    TitleTracker traveler(kTitleTraveler, 0, TitleServices{progress, announcer, tables});
    traveler.OnMatchWon(0);
    EXPECT_FALSE(progress.IsTitleUnlocked(kTitleTraveler));
    progress.UnlockLevel(31);
    traveler.OnMatchWon(0);
    EXPECT_TRUE(progress.IsTitleUnlocked(kTitleTraveler));
}
