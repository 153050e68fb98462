#include "game/frontend/FrontEndBed.h"

#include "game/frontend/online/ScoreboardsBed.h"
#include "game/frontend/online/ScoreboardsScreen.h"
#include "game/match/turns/GameModeRecord.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint32_t kPageScoreboards = 7;
constexpr uint32_t kPageMyProgress = 4;

// The scoreboards over boards of the test's sizes: rank n is "P<n>" with
// 2000 - n skill points and n % 7 matches played; the player holds ownRank
// (0: no entry) and has friends of the given ranks.
struct BoardsBed : FrontEndBed
{
    BoardsBed() { host.scoreboards = &boards; }

    ScoreboardsScreen& Page() { return *static_cast<ScoreboardsScreen*>(menu.GetPage(kPageScoreboards)); }
    void Open()
    {
        Start();
        menu.SwitchPage(kPageScoreboards);
    }
    // Answers what the lobby service was asked, with failure when told.
    void Serve(Platform::StoreResult result = Platform::StoreResult::Ok)
    {
        AnswerBoardRequests(boards.lobby, size, ownRank, friends, result);
    }
    // Frames with every request answered until the page browses or fails.
    void Settle()
    {
        for (int frame = 0; frame < 20; ++frame)
        {
            boards.store.AnswerAll(Platform::StoreResult::Ok);
            boards.store.RunCallbacks();
            Serve();
            // A download shows once its names had a second to arrive.
            clock.Advance(1.1);
            Frame();
            if (Page().GetState() == ScoreboardsScreen::kBrowsing && boards.lobby.downloads.empty() &&
                boards.lobby.finds.empty())
                return;
        }
    }
    void Release(const char* name) { Button("ButtonReleased", name); }
    std::string Variable(const std::string& path) const
    {
        const auto found = movie->variables.find(path);
        return found == movie->variables.end() ? "<unset>" : RecordingUiMovie::Describe(found->second);
    }
    std::string ClipFrame(const std::string& path) const
    {
        std::string last = "<none>";
        for (const auto& record : movie->records)
            if (record.path == path + ".gotoAndStop" && !record.values.empty())
                last = RecordingUiMovie::Describe(record.values[0]);
        return last;
    }
    std::string Rank(int row) const
    {
        return Variable("lblScoreLine" + std::to_string(row) + ".txtRank.text");
    }

    FakeClock clock;
    FakeBoardsHost boards;
    int32_t size = 120;
    int32_t ownRank = 57;
    std::vector<int32_t> friends;
};

// Ranked 57 overall: the first page shown is page 5 (ranks 51-60) with row
// 7 highlighted; the arrows and "Label_Top" (or its key) page through what
// was fetched.
TEST(ScoreboardsScreen, OpensOnThePlayersOwnPageAndPagesOn)
{
    BoardsBed bed;
    bed.Open();
    EXPECT_EQ("Label_RetrievingScoreboardData", bed.Variable("frmLargeCustomDialog.txt.text"));
    bed.Settle();
    ScoreboardsScreen& page = bed.Page();
    ASSERT_EQ(ScoreboardsScreen::kBrowsing, page.GetState());
    EXPECT_EQ(1, bed.boards.settlers) << "a pending ranked result is settled first";
    EXPECT_EQ(5u, page.GetPageIndex());
    EXPECT_EQ(ScoreboardsScreen::kItemFirstRow + 6, page.GetCurrentItem());
    EXPECT_EQ("HighlightedNotSelected", bed.ClipFrame("lblScoreLine7"));
    EXPECT_EQ("$51", bed.Rank(1));
    EXPECT_EQ("$P57", bed.Variable("lblScoreLine7.txtOnlineID.text"));
    EXPECT_EQ("$1943", bed.Variable("lblScoreLine7.txtSkillpoints.text"));
    EXPECT_EQ("$1", bed.Variable("lblScoreLine7.txtPlayed.text"));
    EXPECT_EQ("NotSet", bed.ClipFrame("ScrollUp"));
    EXPECT_EQ("NotSet", bed.ClipFrame("ScrollDown"));
    ASSERT_FALSE(bed.host.holds.empty());
    EXPECT_FALSE(bed.host.holds.back()) << "joins wait only while data is fetched";
    bed.TakeSounds();

    bed.Release("ScrollUp");
    EXPECT_EQ(4u, page.GetPageIndex());
    EXPECT_EQ("$41", bed.Rank(1));
    bed.Release("btnSquare");
    EXPECT_EQ(0u, page.GetPageIndex());
    EXPECT_EQ("$1", bed.Rank(1));
    EXPECT_EQ("Unavailable", bed.ClipFrame("ScrollUp"));
    EXPECT_EQ((std::vector<std::string>{"menu_select", "menu_select"}), bed.TakeSounds());
    bed.Release("ScrollUp");
    bed.Release("btnSquare");
    EXPECT_TRUE(bed.TakeSounds().empty()) << "nothing above the first page";
    EXPECT_EQ(0u, page.GetPageIndex());
    // Space, the key its prompt shows, does what a click on "Label_Top" does.
    bed.Release("ScrollDown");
    EXPECT_EQ(1u, page.GetPageIndex());
    bed.Frame({InputAction::ToggleCameraView, InputAction::Skip});
    EXPECT_EQ(0u, page.GetPageIndex());
    EXPECT_EQ("$1", bed.Rank(1));

    bed.Frame({InputAction::Back});
    EXPECT_EQ(kPageMyProgress, bed.menu.GetCurrentPage());
}

// A board whose last page holds exactly ten rows ends there; a player
// without an entry sees the first page with no row highlighted.
TEST(ScoreboardsScreen, LastPageEndsAtTheTotalAndNoEntryHighlightsNothing)
{
    BoardsBed bed;
    bed.size = 30;
    bed.ownRank = 0;
    bed.Open();
    bed.Settle();
    ScoreboardsScreen& page = bed.Page();
    EXPECT_EQ(0u, page.GetPageIndex());
    EXPECT_EQ(0, page.GetCurrentItem());
    for (int row = 1; row <= 10; ++row)
        EXPECT_NE("HighlightedNotSelected", bed.ClipFrame("lblScoreLine" + std::to_string(row)));
    bed.Release("ScrollDown");
    bed.Release("ScrollDown");
    EXPECT_EQ(2u, page.GetPageIndex());
    EXPECT_EQ("$30", bed.Rank(10));
    EXPECT_EQ("Unavailable", bed.ClipFrame("ScrollDown"));
    bed.Release("ScrollDown");
    EXPECT_EQ(2u, page.GetPageIndex());
}

// Friends come in one download and the page holding the player shows;
// switching back to all players plays "menu_set_option" and shows the
// player's page of the whole board again.
TEST(ScoreboardsScreen, FriendsAndAllPlayers)
{
    BoardsBed bed;
    bed.friends = {3, 57, 90};
    bed.Open();
    bed.Settle();
    bed.TakeSounds();
    bed.Release("btnFriends");
    bed.Settle();
    ScoreboardsScreen& page = bed.Page();
    EXPECT_EQ(1, page.GetFilter());
    EXPECT_EQ(0u, page.GetPageIndex());
    EXPECT_EQ("$57", bed.Rank(2));
    EXPECT_EQ("", bed.Rank(4)) << "rows after the last friend are empty";
    EXPECT_EQ("HighlightedNotSelected", bed.ClipFrame("lblScoreLine2"));
    EXPECT_EQ("Set", bed.ClipFrame("btnFriends"));
    EXPECT_EQ("NotSet", bed.ClipFrame("btnAll"));
    bed.Release("btnAll");
    bed.Settle();
    EXPECT_EQ(0, page.GetFilter());
    EXPECT_EQ(5u, page.GetPageIndex());
    EXPECT_EQ("Set", bed.ClipFrame("btnAll"));
    EXPECT_EQ("NotSet", bed.ClipFrame("btnFriends"));
    const std::vector<std::string> sounds = bed.TakeSounds();
    EXPECT_EQ(2u, sounds.size());
    for (const std::string& sound : sounds)
        EXPECT_EQ("menu_set_option", sound);
}

// While data is on its way only "btnCircle" acts: it leaves for the progress
// page, takes its busy dialog along and lets lobby joins through again.
TEST(ScoreboardsScreen, WhileBusyOnlyCircleLeaves)
{
    BoardsBed bed;
    bed.Open();
    bed.boards.store.AnswerAll(Platform::StoreResult::Ok);
    bed.boards.store.RunCallbacks();
    for (int frame = 0; frame < 5; ++frame)
        bed.Frame();
    ASSERT_NE(ScoreboardsScreen::kBrowsing, bed.Page().GetState());
    bed.Release("btnFriends");
    bed.Release("btn3Player");
    EXPECT_EQ(0, bed.Page().GetBoard());
    EXPECT_EQ(0, bed.Page().GetFilter());
    EXPECT_TRUE(bed.host.holds.back());
    EXPECT_EQ("true", bed.Variable("frmLargeCustomDialog._visible"));
    bed.Release("btnCircle");
    EXPECT_EQ(kPageMyProgress, bed.menu.GetCurrentPage());
    EXPECT_FALSE(bed.host.holds.back());
    EXPECT_EQ("false", bed.Variable("frmLargeCustomDialog._visible")) << "the busy dialog goes with the page";
}

// A click on "btnCircle" whose release is queued in the frame where a
// download ends and the next one begins: the busy dialog shown for the next
// one must not deliver the click half-way and come back over the progress
// page.
TEST(ScoreboardsScreen, CircleQueuedAsTheNextDownloadStartsLeavesNoDialog)
{
    BoardsBed bed;
    bed.Open();
    bed.Settle();
    bed.Release("btn2Player");
    ASSERT_EQ(ScoreboardsScreen::kFetchingOwnEntry, bed.Page().GetState());
    bed.Serve();
    bed.clock.Advance(1.1);
    bed.Release("btnCircle");
    EXPECT_EQ(kPageMyProgress, bed.menu.GetCurrentPage());
    EXPECT_EQ("false", bed.Variable("frmLargeCustomDialog._visible"));
    EXPECT_FALSE(bed.host.holds.back());
}

// A failed download shows "Label_UnableRetrieveScoreboard"; only its
// "btnRight" counts, and it leaves for the progress page.
TEST(ScoreboardsScreen, AFailedDownloadShowsTheErrorAndLeaves)
{
    BoardsBed bed;
    bed.Open();
    for (int frame = 0; frame < 5; ++frame)
    {
        bed.boards.store.AnswerAll(Platform::StoreResult::Ok);
        bed.boards.store.RunCallbacks();
        bed.Serve(Platform::StoreResult::Failed);
        bed.Frame();
    }
    EXPECT_EQ(ScoreboardsScreen::kErrorShown, bed.Page().GetState());
    EXPECT_EQ("Label_UnableRetrieveScoreboard", bed.Variable("frmLargeCustomDialog.txt.text"));
    EXPECT_FALSE(bed.host.holds.back());
    bed.Release("btnCircle");
    EXPECT_EQ(kPageScoreboards, bed.menu.GetCurrentPage());
    bed.Release("btnRight");
    EXPECT_EQ(kPageMyProgress, bed.menu.GetCurrentPage());
}

// Opened from the pause page of an online match, nothing is settled: the
// boards are asked for at once.
TEST(ScoreboardsScreen, DuringAnOnlineMatchNothingIsSettled)
{
    BoardsBed bed;
    FakeGameContext match;
    match.gameMode = kGameModeOnline;
    bed.host.match = &match;
    bed.Open();
    bed.Frame();
    EXPECT_EQ(0, bed.boards.settlers);
    EXPECT_EQ(ScoreboardsScreen::kFetchingOwnEntry, bed.Page().GetState());
}
} // namespace
