/*
 * Tests the record types on their own, without storage. It covers the GameSettings archive size
 * and round trip, and PlayerProgress defaults and round trip. It also covers reading a record
 * written under smaller tables, and leaving state untouched when an archive is cut short. The
 * title-label helpers are checked against their expected strings.
 */
#include "game/progress/GameSettings.h"
#include "game/progress/PlayerProgress.h"

#include "Core/StringId.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/progress/LocalFileStorage.h"
#include "game/progress/SaveFraming.h"

#include <gtest/gtest.h>

namespace
{

// Five levels; campaign maps on levels 3 (free) and 4 (needs 6 points).
ProgressTables SmallTables()
{
    ProgressTables tables;
    tables.levelCount = 5;
    tables.campaign.PushBack(CampaignEntry{3, 0, String("Open")});
    tables.campaign.PushBack(CampaignEntry{4, 6, String("Locked")});
    return tables;
}

} // namespace

TEST(GameSettings, ItsArchiveIs140BytesAndFramesToTheOnlyAcceptedSize)
{
    GameSettings settings(1280, 720);
    settings.SetSoundVolume(0.25f);
    settings.SetParticles(0);
    ByteVector bytes;
    settings.Write(bytes);
    ASSERT_EQ(bytes.Size(), 140u);
    // Framing adds four CRC bytes, turning 140 into 144, the one size LocalFileStorage accepts.
    EXPECT_EQ(FrameSave(bytes.Data(), 140).Length(), LocalFileStorage::kFramedSize);

    // The settings read into start at another resolution, so 1280x720 can only come from the
    // archive.
    GameSettings read(640, 480);
    ByteReader reader(bytes);
    ASSERT_EQ(read.Read(reader), ReadResult::Ok);
    int32_t width = 0;
    int32_t height = 0;
    read.GetResolution(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_EQ(read.GetSoundVolume(), 0.25f);
    EXPECT_EQ(read.GetParticles(), 0);
    // Vertical sync was never set, so 1 is its default carried through the write and the read.
    EXPECT_EQ(read.GetVerticalSync(), 1);
}

TEST(PlayerProgress, AFreshRecordOpensEveryLevelButCampaignMapsThatNeedPoints)
{
    const PlayerProgress progress(SmallTables());
    // Level 4 is locked because its campaign entry needs 6 points, while level 3's entry needs 0.
    // Levels without an entry are open.
    for (int32_t level = 0; level < 5; ++level)
        EXPECT_EQ(progress.IsLevelUnlocked(level), level != 4) << level;
    // Indices past either end count as locked rather than failing.
    EXPECT_FALSE(progress.IsLevelUnlocked(5));
    EXPECT_FALSE(progress.IsLevelUnlocked(-1));
    for (int32_t title = 0; title < kTitleCount; ++title)
        EXPECT_FALSE(progress.IsTitleUnlocked(title));
    EXPECT_FALSE(progress.HasTitleSelected());
    EXPECT_EQ(SumLevelPoints(progress), 0);
}

TEST(PlayerProgress, RoundTripsAndReadsAnOlderSmallerRecord)
{
    PlayerProgress saved(SmallTables());
    saved.UnlockTitle(kTitleCrusader);
    saved.SelectTitle(kTitleCrusader);
    saved.UnlockLevel(4);
    saved.SetWinningStreak(3);
    // Six points on campaign map 1, level 4's entry, make SumLevelPoints 6 after the read.
    saved.SetEmoPointsRewarded(1, 6);
    saved.SetTutorialProgress(7);
    ByteVector bytes;
    saved.Write(bytes);

    PlayerProgress read(SmallTables());
    ByteReader reader(bytes);
    ASSERT_EQ(read.Read(reader), ReadResult::Ok);
    EXPECT_TRUE(read.IsTitleUnlocked(kTitleCrusader));
    EXPECT_TRUE(read.HasTitleSelected());
    EXPECT_EQ(read.GetSelectedTitle(), kTitleCrusader);
    EXPECT_TRUE(read.IsLevelUnlocked(4));
    EXPECT_EQ(read.GetWinningStreak(), 3);
    EXPECT_EQ(SumLevelPoints(read), 6);
    EXPECT_EQ(read.GetTutorialProgress(), 7);

    // A record saved before two more levels and a campaign map existed: the
    // stored entries are read, the new ones keep their defaults.
    ProgressTables older;
    older.levelCount = 3;
    older.campaign.PushBack(CampaignEntry{2, 0, String("Old")});
    PlayerProgress old(older);
    old.SetEmoPointsRewarded(0, 4);
    ByteVector oldBytes;
    old.Write(oldBytes);
    // The newer tables add a third campaign entry, so the count comes from the tables and not the
    // record. Level 4 lies beyond the old record's three levels and keeps its locked default.
    ProgressTables newer = SmallTables();
    newer.campaign.PushBack(CampaignEntry{4, 9, String("New")});
    PlayerProgress grown(newer);
    ByteReader oldReader(oldBytes);
    ASSERT_EQ(grown.Read(oldReader), ReadResult::Ok);
    EXPECT_EQ(grown.GetEmoPointsRewarded(0), 4u);
    EXPECT_EQ(grown.GetCampaignMapCount(), 3u);
    EXPECT_FALSE(grown.IsLevelUnlocked(4));
    EXPECT_EQ(grown.GetLevelCount(), 5);
}

TEST(PlayerProgress, ARejectedArchiveLeavesTheRecordAsItWas)
{
    PlayerProgress saved(SmallTables());
    saved.SetWinningStreak(5);
    ByteVector bytes;
    saved.Write(bytes);
    PlayerProgress read(SmallTables());
    read.SetTutorialProgress(2);
    // The record is cut at 1 byte, at half its length, and one byte short. The same object is
    // reused each time, so every failed read must leave the streak at 0 and the tutorial progress
    // at 2, even after earlier failures.
    for (size_t cut : {size_t{1}, bytes.Size() / 2, bytes.Size() - 1})
    {
        ByteReader reader(bytes.Data(), cut);
        EXPECT_NE(read.Read(reader), ReadResult::Ok) << cut;
        EXPECT_EQ(read.GetWinningStreak(), 0);
        EXPECT_EQ(read.GetTutorialProgress(), 2);
    }
}

TEST(PlayerTitles, LabelsNameTheTitleAndAnUnknownOneGivesThePrefix)
{
    EXPECT_STREQ(MakeTitleLabel(0).CStr(), "Title_General");
    EXPECT_STREQ(MakeTitleLabel(kTitleVeteran).CStr(), "Title_Veteran");
    EXPECT_STREQ(MakeTitleDescriptionLabel(kTitleEmperor).CStr(), "Desc_Emperor");
    // Indices outside the titles, 25 and -1, give just the prefix.
    EXPECT_STREQ(MakeTitleLabel(25).CStr(), "Title_");
    EXPECT_STREQ(MakeTitleLabel(-1).CStr(), "Title_");
}
