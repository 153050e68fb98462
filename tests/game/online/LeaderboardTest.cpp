// Leaderboard uploads, downloads with their persona names, and the
// scoreboard's page cache, on a lobby service whose answers the test gives.
#include "fakes/FakeClock.h"
#include "fakes/FakeLobbyService.h"
#include "game/online/LeaderboardCache.h"
#include "game/online/LeaderboardReader.h"
#include "game/online/LeaderboardUpload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::BoardEntry;
using Platform::BoardRequest;
using Platform::StoreResult;

namespace
{

// Entries ranked first to last, user id = rank + 100.
std::vector<BoardEntry> Ranks(int32_t first, int32_t last)
{
    std::vector<BoardEntry> entries;
    for (int32_t rank = first; rank <= last; ++rank)
        entries.push_back(BoardEntry{static_cast<uint64_t>(rank + 100), "", rank, 2000 - rank, rank % 7});
    return entries;
}

class LeaderboardTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so service exists before the cache's reader takes
    // it. The tests below show what 10 and 1000 yield: pages of ten rows and download windows of
    // 1000 ranks, so one window fills pages 0 to 99.
    LeaderboardTest() : cache(10, 1000, MakeOwned<LeaderboardReader>(service)) {}

    // Answers the pending find and download; the names are all known.
    void Deliver(std::vector<BoardEntry> entries, int32_t total = 5000)
    {
        // Names are set before the download answers, so the reader's name poll finds every one and
        // the entries arrive named.
        for (const BoardEntry& entry : entries)
            service.names[entry.userId] = "name " + std::to_string(entry.userId);
        // The find is answered before the download, the order in which the cache asks for them.
        service.AnswerFind();
        service.AnswerDownload(StoreResult::Ok, total, entries);
    }
    // Updates the cache as frames go by until it rests, at most seconds long.
    void Settle(double seconds = 2.0)
    {
        // The clock moves before each Update so timed steps such as the one-second name poll can
        // come due; two seconds give about twenty frames, and the loop ends early once the cache
        // is idle or has failed.
        for (double t = 0.0; t <= seconds && !cache.IsIdle() && !cache.HasFailed(); t += 0.1)
        {
            clock.Advance(0.1);
            cache.Update();
        }
    }

    FakeClock clock;
    FakeLobbyService service;
    LeaderboardCache cache;
};

} // namespace

TEST_F(LeaderboardTest, AGlobalPageIsFetchedWithAWindowCentredOnItAsFarAsTheTopAllows)
{
    struct Case
    {
        int32_t page;
        int32_t first;
        int32_t last;
    };
    // The window starts 500 ranks before the page's first rank and spans 1000, clamped at rank 1:
    // page 51 starts at rank 511, giving 11 to 1010; page 120 starts at 1201, giving 701 to 1700;
    // pages up to 50 clamp to 1 to 1000.
    for (const Case& c : {Case{0, 1, 1000}, Case{10, 1, 1000}, Case{49, 1, 1000}, Case{50, 1, 1000},
                          Case{51, 11, 1010}, Case{120, 701, 1700}})
    {
        cache.RequestPage(2, LeaderboardCache::kGlobal, c.page);
        // Each request finds the board first; the download is checked only once the find is
        // answered.
        service.AnswerFind();
        ASSERT_EQ(service.downloads.size(), 1u);
        EXPECT_EQ(service.downloads.front().board, 3u) << "\"3-Player\"";
        EXPECT_EQ(service.downloads.front().request, BoardRequest::GlobalRange);
        EXPECT_EQ(service.downloads.front().first, c.first) << "page " << c.page;
        EXPECT_EQ(service.downloads.front().last, c.last) << "page " << c.page;
        // Clearing keeps the next case's download at the front, since the same cache serves every
        // case.
        service.downloads.clear();
    }
}

TEST_F(LeaderboardTest, TheOwnRankFindsItsPageAndRow)
{
    cache.RequestOwnEntry(1);
    EXPECT_EQ(service.finds.front().first, "2-Player");
    Deliver({BoardEntry{101, "", 57, 1200, 3}});
    Settle();
    ASSERT_TRUE(cache.IsIdle());
    EXPECT_EQ(cache.GetOwnEntryState(1), LeaderboardView::kOwnEntryKnown);
    EXPECT_EQ(cache.GetOwnEntry(1).rank, 57);
    EXPECT_TRUE(cache.GetOwnEntry(1).name == WString(u"name 101"))
        << "the first entry's name comes with the poll";
    const int32_t page = cache.GetOwnPage(1, LeaderboardCache::kGlobal);
    // Rank 57 lies on page 5, which holds ranks 51 to 60 at ten rows a page.
    EXPECT_EQ(page, 5);

    cache.RequestPage(1, LeaderboardCache::kGlobal, page);
    EXPECT_TRUE(cache.HasPage(1, LeaderboardCache::kGlobal, 0)) << "an empty first page stands in meanwhile";
    Deliver(Ranks(1, 1000));
    Settle();
    int32_t total = 0;
    const Vector<LeaderboardEntry> rows = cache.GetPage(1, LeaderboardCache::kGlobal, page, total);
    ASSERT_EQ(rows.Size(), 10u);
    EXPECT_EQ(rows[6].rank, 57) << "row 7";
    EXPECT_EQ(total, 5000);
    EXPECT_EQ(cache.GetPage(1, LeaderboardCache::kGlobal, 0, total)[0].rank, 1)
        << "the placeholder is replaced";
    EXPECT_TRUE(cache.HasPage(1, LeaderboardCache::kGlobal, 99));
    EXPECT_FALSE(cache.HasPage(1, LeaderboardCache::kGlobal, 100));
}

TEST_F(LeaderboardTest, ANewRequestClearsAnEarlierFailure)
{
    cache.RequestPage(0, LeaderboardCache::kGlobal, 0);
    service.AnswerFind();
    service.AnswerDownload(StoreResult::TimedOut, 0, {});
    Settle();
    ASSERT_TRUE(cache.HasFailed());

    // A failed cache still takes requests; the new one clears the failure once it is answered.
    cache.RequestPage(0, LeaderboardCache::kGlobal, 0);
    Deliver(Ranks(1, 3));
    Settle();
    EXPECT_TRUE(cache.IsIdle());
    EXPECT_FALSE(cache.HasFailed());

    cache.RequestOwnEntry(3);
    service.AnswerFind(StoreResult::Failed);
    Settle();
    EXPECT_TRUE(cache.HasFailed()) << "a board that cannot be found fails the request";
}

TEST_F(LeaderboardTest, NamesAreAskedForEachSecondAndThoseStillUnknownAfterTenSecondsShowEmpty)
{
    LeaderboardReader reader(service);
    reader.DownloadRange(0, 1, 3);
    service.AnswerFind();
    service.names[101] = "known";
    service.AnswerDownload(StoreResult::Ok, 3, Ranks(1, 3));
    // Poll stays false before the first second passes, even though 101's name is already known.
    EXPECT_FALSE(reader.Poll()) << "not before a second has passed";

    clock.Advance(1.0);
    service.names[102] = "late";
    EXPECT_FALSE(reader.Poll()) << "103 is still unknown";
    EXPECT_TRUE(reader.GetEntries()[0].name == WString(u"known"));
    EXPECT_TRUE(reader.GetEntries()[1].name == WString(u"late"));

    // Seconds 2 to 9 keep asking for 103; only at the tenth second does Poll give up and return
    // true.
    for (int second = 2; second < 10; ++second)
    {
        clock.Advance(1.0);
        EXPECT_FALSE(reader.Poll()) << second;
    }
    clock.Advance(1.0);
    EXPECT_TRUE(reader.Poll());
    EXPECT_TRUE(reader.GetEntries()[2].name.IsEmpty());
    EXPECT_EQ(reader.GetEntryCount(), 3);
}

TEST_F(LeaderboardTest, TheFriendsBoardHoldsTheOwnEntryOnItsFirstPage)
{
    cache.RequestPage(3, LeaderboardCache::kFriends, 0);
    service.AnswerFind();
    EXPECT_EQ(service.downloads.front().request, BoardRequest::Friends);
    std::vector<BoardEntry> own{BoardEntry{1, "", 12, 1100, 4}};
    service.names[1] = "me";
    service.AnswerDownload(StoreResult::Ok, 40, own);
    Settle();
    int32_t total = 0;
    const Vector<LeaderboardEntry> page = cache.GetPage(3, LeaderboardCache::kFriends, 0, total);
    ASSERT_EQ(page.Size(), 1u);
    EXPECT_EQ(page[0].steamId, 1u);
    EXPECT_EQ(cache.GetView(3, LeaderboardCache::kFriends).pages.Size(), 1u) << "no placeholder left";
    EXPECT_EQ(cache.GetView(7, 5).pages.Size(), 0u) << "an unknown view is board 0's global one";
}

TEST_F(LeaderboardTest, AnUploadGivesTheNewRankOrSaysHowItFailed)
{
    // The upload finds its board on construction; the score goes out only after the find is
    // answered.
    LeaderboardUpload upload(service, 0, 1234, 17);
    EXPECT_EQ(service.finds.front().first, "Combined");
    service.AnswerFind();
    ASSERT_EQ(service.uploads.size(), 1u);
    EXPECT_EQ(service.uploads.front().score, 1234);
    EXPECT_EQ(service.uploads.front().detail, 17);
    EXPECT_FALSE(upload.IsDone());
    service.AnswerUpload(StoreResult::Ok, 8);
    EXPECT_TRUE(upload.IsDone());
    EXPECT_EQ(upload.GetGlobalRank(), 8);

    LeaderboardUpload rejected(service, 3, 1, 1);
    service.AnswerFind();
    service.AnswerUpload(StoreResult::Failed, 0);
    EXPECT_EQ(rejected.GetFailure(), LeaderboardUpload::kUploadFailed);

    LeaderboardUpload lost(service, 2, 1, 1);
    // A find that times out is reported as the board not being found, not as a failed upload.
    service.AnswerFind(StoreResult::TimedOut);
    EXPECT_EQ(lost.GetFailure(), LeaderboardUpload::kBoardNotFound);
}

TEST_F(LeaderboardTest, AnAnswerAfterTheReaderIsGoneIsDropped)
{
    {
        // The reader is destroyed while its friends download is still pending, so the later answer
        // has no reader to deliver to.
        LeaderboardReader reader(service);
        reader.DownloadFriends(1);
        service.AnswerFind();
    }
    service.AnswerDownload(StoreResult::Ok, 1, Ranks(1, 1)); // must not touch the deleted reader
    SUCCEED();
}
