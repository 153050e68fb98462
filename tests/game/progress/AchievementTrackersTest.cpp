#include "game/progress/AchievementTrackers.h"

#include "fakes/FakeStore.h"
#include "fakes/RecordProfileManager.h"
#include "game/match/MatchRulesFixture.h"
#include "game/match/play/NullWorldView.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/ProgressMatchTrackers.h"
#include "game/progress/RecordingAnnouncer.h"
#include "game/progress/SteamPlayerProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The fixture's board with a third player (a computer player) owning 16 and
// 18, next to the local player's 13 and 17's owner, player 1.
class AchievementTrackersTest : public MatchRulesFixture
{
protected:
    void SetUp() override
    {
        MatchRulesFixture::SetUp();
        MakeMatch(3);
        BuildBoard();
        T(16).SetOwner(2);
        T(18).SetOwner(2);
    }

    AchievementMatch Local()
    {
        AchievementMatch description;
        description.match = match.Get();
        description.gameMode = kGameModeLocal;
        description.localPlayer = 0;
        description.playerCount = 3;
        return description;
    }

    ProgressTables tables;
    SteamPlayerProgress record{tables, nullptr};
};

} // namespace

// A room match won by this machine's player gives WinterSale when its world
// is shown in the snow theme, and only then: the trackers read the theme from
// the match's world view, whatever kind of match chose it.
TEST_F(AchievementTrackersTest, WinterSaleIsEarnedOnASnowThemedRoomMatch)
{
    for (const uint32_t theme : {0u, 1u, 2u})
    {
        FakeStore store;
        AchievementManager achievements(store);
        achievements.RequestStats(SharedPtr<AchievementStatsCompletion>());
        store.AnswerAll(Platform::StoreResult::Ok);
        store.RunCallbacks();
        ASSERT_TRUE(achievements.HasReceivedStats());
        SteamPlayerProgress progress{tables, &achievements};
        RecordProfileManager profile(progress);
        NullWorldView view;
        view.SetupLevelScene(theme, 0.0f);
        context.worldView = &view;
        context.gameMode = kGameModeLocal;
        RecordingAnnouncer announcer;
        ProgressMatchTrackers trackers(announcer);
        const SharedPtr<GameEventListener> listener = trackers.CreateAchievementTrackers(context);
        ASSERT_TRUE(listener) << theme;
        listener->OnMatchWon(0);
        // Other achievements of the win are stored first, one store at a time.
        for (int i = 0; i < 4; ++i)
        {
            store.AnswerAll(Platform::StoreResult::Ok);
            store.RunCallbacks();
        }
        const bool stored = std::find(store.setCalls.begin(), store.setCalls.end(),
                                      "Achievement_WinterSale") != store.setCalls.end();
        EXPECT_EQ(stored, theme == 1) << theme;
        context.worldView = nullptr;
    }
}

// OneAtATime keeps one opponent as its target: a second opponent may be
// attacked only once the first has left the turn order.
TEST_F(AchievementTrackersTest, OneAtATimeTakesASecondTargetOnlyAfterTheFirstIsOut)
{
    struct Case
    {
        const char* name;
        bool firstRemoved;
        bool eligible;
    } cases[] = {{"first still in", false, false}, {"first removed", true, true}};
    for (const Case& c : cases)
    {
        SetUp();
        const SharedPtr<AchievementTracker> tracker = CreateAchievementTracker(1, Local(), record);
        ASSERT_TRUE(tracker);
        tracker->OnShellFired(13, 17);        // player 1 becomes the target
        tracker->OnUnitsMoveOrdered(9, 5, 0); // own tile: no opponent
        if (c.firstRemoved)
        {
            tracker->OnPlayerEliminated(2, 1); // the target, by someone else: allowed
            P(1).MarkRemoved();
        }
        tracker->OnUnitsMoveOrdered(13, 18, false); // player 2
        tracker->OnMatchWon(1);                     // not this machine's player
        EXPECT_TRUE(tracker->IsOpen()) << c.name;
        tracker->OnMatchWon(0);
        EXPECT_EQ(!tracker->IsOpen(), c.eligible) << c.name;
    }
}

// Which achievements a local match can give depends on the AI check and on
// the opponents.
TEST_F(AchievementTrackersTest, TheAiCheckDecidesALocalMatchsTrackers)
{
    struct Case
    {
        const char* name;
        bool aiCheck;
        bool strongComputers;
        uint32_t players;
        std::vector<int32_t> ids; // those with a tracker, in order
    } cases[] = {
        {"check on, a beginner opponent", true, false, 3, {12, 4}},
        {"check on, strong opponents", true, true, 3, {10, 3, 2, 11, 12, 4}},
        {"check off", false, false, 3, {10, 3, 2, 11, 12, 4}},
        {"four players", false, false, 4, {10, 3, 2, 11, 1, 0, 12, 4}},
    };
    for (const Case& c : cases)
    {
        AchievementMatch description = Local();
        description.aiCheck = c.aiCheck;
        description.othersAreStrongComputers = c.strongComputers;
        description.playerCount = c.players;
        const Vector<int32_t> ids = AchievementTrackerSet(description, record).GetTrackedIds();
        EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), c.ids) << c.name;
    }

    AchievementMatch campaign = Local();
    campaign.gameMode = kGameModeCampaign;
    campaign.levelIndex = 19; // band 1
    const Vector<int32_t> ids = AchievementTrackerSet(campaign, record).GetTrackedIds();
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{5, 9, 12, 4}));
}

TEST_F(AchievementTrackersTest, LostInTheWaveCountsOnlyAnOpponentsOccupiedTileDownTheChain)
{
    T(17).SetTotalSoldiers(3);
    struct Case
    {
        const char* name;
        uint32_t tile;
        uint32_t origin;
        int32_t originType;
        uint32_t current;
        bool unlocks;
    } cases[] = {
        {"shell chain", 17, 13, 31, 0, true},
        {"manual harvest chain", 17, 13, 37, 0, true},
        {"automatic harvest chain", 17, 13, 1, 0, false},
        {"the chain's first tile", 17, 17, 31, 0, false},
        {"another player's turn", 17, 13, 31, 1, false},
        {"an empty tile", 3, 13, 31, 0, false},
        {"own tile", 9, 13, 31, 0, false},
    };
    for (const Case& c : cases)
    {
        const SharedPtr<AchievementTracker> tracker = CreateAchievementTracker(8, Local(), record);
        tracker->OnTileDestroyed(c.tile, c.origin, c.originType, c.current);
        EXPECT_EQ(!tracker->IsOpen(), c.unlocks) << c.name;
    }
}

// WithCannonYouCan: a loaded cannon taken from player 1 and fired back at
// player 1 counts; fired at anyone else, or after player 1 took it back, not.
TEST_F(AchievementTrackersTest, WithCannonYouCanNeedsTheTakenCannonFiredAtItsFormerOwner)
{
    struct Case
    {
        const char* name;
        bool retaken;
        uint32_t target;
        bool unlocks;
    } cases[] = {
        {"fired at its owner", false, 3, true},
        {"fired at another player", false, 18, false},
        {"taken back first", true, 3, false},
    };
    for (const Case& c : cases)
    {
        SetUp();
        T(17).AddCannon();
        T(17).SetTotalShells(3);
        T(17).SetTotalSoldiers(1);
        const SharedPtr<AchievementTracker> tracker = CreateAchievementTracker(6, Local(), record);
        tracker->OnTurnPrepared(0);
        P(0).SetMoveCount(5);
        tracker->OnUnitsMoveOrdered(13, 17, false); // five against one: taken
        T(17).SetOwner(0);
        if (c.retaken)
        {
            P(1).SetMoveCount(5);
            tracker->OnUnitsMoveOrdered(3, 17, false);
            T(17).SetOwner(1);
            T(17).SetOwner(0); // and lost again by other means
        }
        tracker->OnShellFired(17, c.target);
        EXPECT_EQ(!tracker->IsOpen(), c.unlocks) << c.name;
    }
}
