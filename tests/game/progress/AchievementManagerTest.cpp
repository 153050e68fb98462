/*
 * Checks that AchievementManager ends a stats request with exactly one code: 0 when received, 1
 * when signed out, or 2 when the request fails or times out. It also checks that unlocks are set
 * and stored one at a time through FakeStore. Frame copies the main loop's order: advance the
 * clock, run the store's callbacks, then check time-outs. Most tests first receive stats through
 * the fixture.
 */
#include "game/progress/AchievementManager.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class RecordingStats final : public AchievementStatsCompletion
{
public:
    void OnAchievementStats(int32_t code) override { codes.push_back(code); }
    std::vector<int32_t> codes;
};

// One frame of the main loop: the store's pump, then the time-outs.
void Frame(FakeStore& store, AchievementManager& manager, FakeClock& clock, double seconds = 0.0)
{
    // The clock moves first, so the time-out check in this same frame sees the new time.
    clock.Advance(seconds);
    store.RunCallbacks();
    manager.UpdateTimeouts();
}

class AchievementManagerTest : public testing::Test
{
protected:
    // Requests the stats and lets the store answer them.
    void ReceiveStats()
    {
        manager.RequestStats(stats);
        store.AnswerAll(Platform::StoreResult::Ok);
        Frame(store, manager, clock);
        // Code 0 means the stats arrived.
        ASSERT_EQ(stats->codes, std::vector<int32_t>{0});
    }

    FakeClock clock;
    FakeStore store;
    AchievementManager manager{store};
    SharedPtr<RecordingStats> stats{new RecordingStats()};
};

} // namespace

TEST_F(AchievementManagerTest, TheStatsRequestEndsWithOneOfItsThreeCodes)
{
    struct Case
    {
        const char* name;
        bool loggedOn;
        bool answered;
        Platform::StoreResult answer;
        int32_t code;
    } cases[] = {
        {"received", true, true, Platform::StoreResult::Ok, 0},
        {"signed out", false, false, Platform::StoreResult::Ok, 1},
        {"failed", true, true, Platform::StoreResult::Failed, 2},
        {"never answered", true, false, Platform::StoreResult::Ok, 2},
    };
    for (const Case& c : cases)
    {
        FakeStore caseStore;
        caseStore.loggedOn = c.loggedOn;
        caseStore.achievements.insert("Achievement_GotItCovered");
        AchievementManager caseManager(caseStore);
        const SharedPtr<RecordingStats> completion(new RecordingStats());
        caseManager.RequestStats(completion);
        // A pending stats request does not make the manager busy.
        EXPECT_FALSE(caseManager.IsBusy()) << c.name;
        if (c.answered)
            caseStore.AnswerAll(c.answer);
        // 9.9 seconds is not yet a time-out. 0.2 seconds more, 10.1 in all, ends the unanswered
        // request with code 2.
        Frame(caseStore, caseManager, clock, 9.9);
        if (!c.answered && c.loggedOn)
        {
            EXPECT_TRUE(completion->codes.empty()) << c.name;
            Frame(caseStore, caseManager, clock, 0.2);
        }
        EXPECT_EQ(completion->codes, std::vector<int32_t>{c.code}) << c.name;
        // The fake store reports Achievement_GotItCovered as achieved, and id 11 reads as unlocked
        // only after a code 0.
        EXPECT_EQ(caseManager.IsUnlocked(11), c.code == 0) << c.name;
        // A late answer after the time-out changes nothing.
        caseStore.AnswerAll(Platform::StoreResult::Ok);
        Frame(caseStore, caseManager, clock);
        EXPECT_EQ(completion->codes.size(), 1u) << c.name;
    }
}

// An unlock requested before the stats arrive is not kept for later. Nothing is set or stored,
// even once the stats come in.
TEST_F(AchievementManagerTest, UnlocksBeforeTheStatsAreDropped)
{
    manager.Unlock(3);
    ReceiveStats();
    EXPECT_TRUE(store.setCalls.empty());
    EXPECT_EQ(store.storeCount, 0);
    EXPECT_FALSE(manager.IsUnlocked(3));
}

TEST_F(AchievementManagerTest, TwoUnlocksInAFrameAreStoredOneAfterTheOther)
{
    ReceiveStats();
    manager.Unlock(5);
    // The second unlock waits while the first store is pending, so only one store has started. The
    // setCalls show id 5 as FearOfFlying and id 12 as WinterSale.
    manager.Unlock(12);
    EXPECT_EQ(store.storeCount, 1);
    EXPECT_EQ(store.setCalls, std::vector<std::string>{"Achievement_FearOfFlying"});
    EXPECT_TRUE(manager.IsBusy());

    store.AnswerAll(Platform::StoreResult::Ok);
    Frame(store, manager, clock);
    EXPECT_TRUE(manager.IsUnlocked(5));
    EXPECT_EQ(store.storeCount, 2);
    EXPECT_EQ(store.setCalls.back(), "Achievement_WinterSale");
    EXPECT_TRUE(manager.IsBusy());

    store.AnswerAll(Platform::StoreResult::Ok);
    Frame(store, manager, clock);
    EXPECT_TRUE(manager.IsUnlocked(12));
    EXPECT_FALSE(manager.IsBusy());

    // An id already achieved is still set and stored.
    manager.Unlock(5);
    EXPECT_EQ(store.storeCount, 3);
}

// With the fake refusing one achievement name, the store of 7 never completes. The manager stays
// busy for 10.5 seconds, and only then does it start the queued unlock of 8.
TEST_F(AchievementManagerTest, APartialStoreStaysBusyUntilItsTimeOut)
{
    ReceiveStats();
    store.refusedAchievements.insert("Achievement_IslandOfDoom");
    manager.Unlock(7);
    manager.Unlock(8);
    store.AnswerAll(Platform::StoreResult::Ok);
    Frame(store, manager, clock, 1.0);
    EXPECT_TRUE(manager.IsBusy());
    EXPECT_FALSE(manager.IsUnlocked(7));
    EXPECT_EQ(store.storeCount, 1);

    Frame(store, manager, clock, 9.5);
    EXPECT_EQ(store.storeCount, 2); // the queued unlock runs after the time-out
    store.AnswerAll(Platform::StoreResult::Ok);
    Frame(store, manager, clock);
    EXPECT_TRUE(manager.IsUnlocked(8));
    EXPECT_FALSE(manager.IsBusy());
}
