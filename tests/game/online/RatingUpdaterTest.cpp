#include "game/online/ratings/RatingUpdater.h"
#include "game/online/ratings/EloCalculator.h"
#include "game/online/ratings/PendingResultSettler.h"
#include "game/online/ratings/RatingFiles.h"
#include "game/online/ratings/StorePendingRankedResult.h"

#include "game/match/board/Player.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"
#include "tests/fakes/FakeGameContext.h"
#include "tests/fakes/FakeOnlineService.h"
#include "tests/fakes/FakeStore.h"
#include "tests/fakes/InstantRatingUploads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RankListener final : public GameEventListener
{
public:
    void OnOverallRatingChanged(uint32_t rank, uint32_t matches) override
    {
        heard.push_back("combined " + std::to_string(rank) + " " + std::to_string(matches));
    }
    void OnSizeRatingChanged(uint32_t players, uint32_t rank, uint32_t matches) override
    {
        heard.push_back(std::to_string(players) + "-player " + std::to_string(rank) + " " +
                        std::to_string(matches));
    }
    std::vector<std::string> heard;
};

// A four-player ranked match: Ann (here, out first), Bob (remote, still in),
// Cid and Dee (out second and third), all newcomers with one 2-player match.
struct RankedMatch
{
    RankedMatch()
    {
        context.match = &facade;
        context.listener = &listener;
        const char16_t* names[] = {u"Ann", u"Bob", u"Cid", u"Dee"};
        RatingRecordSet records;
        records.Set(0, RatingRecord(1000, 80, 1));
        for (uint32_t i = 0; i < 4; ++i)
        {
            Player* player = facade.AddPlayer(i, WString(names[i]), static_cast<int32_t>(i),
                                              i == 0 ? kPlayerLocal : kPlayerRemote, i == 0, i == 0,
                                              static_cast<int32_t>(i));
            player->SetRatingRecord(records);
        }
        const int32_t places[] = {3, 0, 2, 1};
        for (uint32_t i : {0u, 2u, 3u})
        {
            facade.GetPlayer(i)->MarkRemoved();
            facade.GetPlayer(i)->SetPlace(places[i]);
        }
        online.ratings = records;
    }

    FakeGameContext context;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade facade{&context, 4, audio, progress};
    RankListener listener;
    FakeOnlineService online;
};

// An online service that keeps the ratings and the pending result in the
// user's stored files, as the real one does.
class StoredOnline final : public FakeOnlineService
{
public:
    explicit StoredOnline(FakeStore& store) : m_store(store) {}
    RatingRecordSet GetLocalRatings() override
    {
        RatingRecordSet ratings;
        LoadRatingRecords(m_store, ratings);
        return ratings;
    }
    void SetLocalRating(uint32_t index, const RatingRecord& record) override
    {
        RatingRecordSet ratings = GetLocalRatings();
        ratings.Set(index, record);
        SaveRatingRecords(m_store, ratings);
    }
    OwnerPtr<PendingRankedResult> CreatePendingRankedResult() override
    {
        return OwnerPtr<PendingRankedResult>(new StorePendingRankedResult(m_store));
    }

private:
    FakeStore& m_store;
};

// A two-player ranked match: Ann (here) and Bob (remote), both newcomers.
struct Duel
{
    Duel()
    {
        context.match = &facade;
        context.listener = &listener;
        facade.AddPlayer(0, WString(u"Ann"), 0, kPlayerLocal, true, true, 0)
            ->SetRatingRecord(RatingRecordSet());
        facade.AddPlayer(1, WString(u"Bob"), 1, kPlayerRemote, false, false, 1)
            ->SetRatingRecord(RatingRecordSet());
    }

    FakeGameContext context;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade facade{&context, 2, audio, progress};
    RankListener listener;
};

RatingRecord SettleFirstOf(const RatingRecord& first, const RatingRecord& second, uint32_t entry)
{
    EloCalculator elo;
    elo.AddRecord(first);
    elo.AddRecord(second);
    return elo.GetResults()[entry];
}

// Finishing order Bob, Dee, Cid, Ann: every player's 4-player record gets its
// Elo result, only the local one is saved and uploaded, and the listener
// hears the new ranks once the uploads are done.
TEST(RatingUpdater, UpdatesEveryPlayerAndSavesTheLocalRecord)
{
    RankedMatch match;
    match.online.uploads.hold = true;
    RatingUpdater updater(match.context, match.online, nullptr);
    const std::vector<std::pair<uint32_t, RatingRecord>> expected = {{1, RatingRecord(1030, 81, 1)},
                                                                     {3, RatingRecord(1010, 82, 1)},
                                                                     {2, RatingRecord(990, 82, 1)},
                                                                     {0, RatingRecord(970, 81, 1)}};
    for (const auto& [player, record] : expected)
        EXPECT_EQ(record, match.facade.GetPlayer(player)->GetRatingRecord().Get(2)) << player;
    EXPECT_EQ(RatingRecord(1000, 80, 1), match.facade.GetPlayer(1)->GetRatingRecord().Get(0));
    EXPECT_EQ(RatingRecord(), updater.GetRatingBefore());
    EXPECT_EQ(RatingRecord(970, 81, 1), updater.GetRatingAfter());
    EXPECT_EQ(RatingRecord(970, 81, 1), match.online.ratings.Get(2));
    EXPECT_EQ(RatingRecord(1000, 80, 1), match.online.ratings.Get(0)) << "other sizes untouched";
    EXPECT_EQ(2u, match.online.uploads.lastIndex);

    updater.Update();
    EXPECT_FALSE(updater.IsDone());
    EXPECT_TRUE(match.listener.heard.empty());
    match.online.uploads.Finish();
    updater.Update();
    EXPECT_TRUE(updater.IsDone());
    EXPECT_EQ((std::vector<std::string>{"combined 9 2", "4-player 7 1"}), match.listener.heard);
}

// A failed upload ends the updater failed; the new rating is saved all the
// same and the listener hears nothing.
TEST(RatingUpdater, FailedUploadKeepsTheSavedRating)
{
    RankedMatch match;
    match.online.uploads.fail = true;
    RatingUpdater updater(match.context, match.online, nullptr);
    updater.Update();
    EXPECT_TRUE(updater.IsFailed());
    EXPECT_EQ(RatingRecord(970, 81, 1), match.online.ratings.Get(2));
    EXPECT_TRUE(match.listener.heard.empty());
}

// A match won here: the start stored it as lost; the end writes the real
// result, the new rating and the empty result. Killed after any of these
// writes, the next start settles the files to the won match; killed before
// the first, the files know only the stored loss.
TEST(RatingUpdater, AKillBetweenItsWritesStillSettlesTheRealResult)
{
    const RatingRecord newcomer;
    const RatingRecord won = SettleFirstOf(newcomer, newcomer, 0);
    const RatingRecord lost = SettleFirstOf(newcomer, newcomer, 1);
    ASSERT_NE(won, lost);
    const struct
    {
        int writesKept;
        RatingRecord settled;
    } cases[] = {{0, lost}, {1, won}, {2, won}, {3, won}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.writesKept);
        Duel duel;
        FakeStore store;
        StoredOnline online(store);
        StorePendingRankedResult(store).Record(0, duel.facade);
        duel.facade.GetPlayer(1)->MarkRemoved();
        duel.facade.GetPlayer(1)->SetPlace(1);

        store.writesBeforeCrash = store.writeCount + row.writesKept;
        OwnerPtr<PendingRankedResult> pending = online.CreatePendingRankedResult();
        RatingUpdater updater(duel.context, online, pending.Get());
        if (row.writesKept == 3)
        {
            EXPECT_EQ(updater.GetRatingAfter(), won);
        }

        // The next start settles what the files hold.
        store.writesBeforeCrash = -1;
        InstantRatingUploads uploads;
        PendingResultSettler settler(store, online.GetLocalRatings(), uploads);
        for (int frame = 0; frame < 10 && !settler.IsDone(); ++frame)
            settler.Update();
        ASSERT_TRUE(settler.IsDone());
        EXPECT_EQ(online.GetLocalRatings().Get(0), row.settled);
        EXPECT_FALSE(StorePendingRankedResult(store).Exists());
    }
}
} // namespace
