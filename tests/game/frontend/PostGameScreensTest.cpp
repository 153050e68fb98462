#include "FrontEndBed.h"

#include "game/frontend/PostGameHost.h"
#include "game/frontend/PostGameScreens.h"
#include "game/match/board/Player.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The match under the pages, recording what they ask of it.
class PostGameMatch final : public FakeGameContext
{
public:
    void NotifyMapUnlockWon(uint32_t player) override { log.push_back("unlocks " + std::to_string(player)); }
    void NotifyTitlesWon(uint32_t player) override { log.push_back("titles " + std::to_string(player)); }
    void NotifyAchievementsWon(uint32_t player) override
    {
        log.push_back("achievements " + std::to_string(player));
    }
    void ReturnToRoom() override { log.push_back("room"); }
    void GoToCampaignMenu() override { log.push_back("campaign"); }
    void LeaveMatch() override { log.push_back("leave"); }
    std::vector<std::string> log;
};

class FakePostGameHost final : public PostGameHost
{
public:
    GameContext* GetPlayState() override { return match; }
    void SetJoinOnHold(bool hold) override { holds.push_back(hold); }
    bool IsNotificationPending() override { return pending; }
    bool IsAchievementManagerBusy() override { return busy; }
    WString GetPlayerTitleText(GameContext&, const Player& player) override
    {
        return WStringConcat(WString(u"title of "), player.GetName());
    }
    void HideMatchInterface() override {}
    WString GetLocalizedText(const String& key, const TextReplacements&) override { return WidenString(key); }
    ProgressWriter* GetProgressWriter() override { return nullptr; }

    GameContext* match = nullptr;
    bool pending = false;
    bool busy = false;
    std::vector<bool> holds;
};

// Four players: Ann (here), Bob, Cid, Dee; removed players carry their place.
struct PostGameBed : FrontEndBed
{
    explicit PostGameBed(uint32_t gameMode = 0)
    {
        match.gameMode = gameMode;
        match.match = &facade;
        const char16_t* names[] = {u"Ann", u"Bob", u"Cid", u"Dee"};
        for (uint32_t i = 0; i < 4; ++i)
            facade.AddPlayer(i, WString(names[i]), static_cast<int32_t>(i),
                             i == 0 ? kPlayerLocal : kPlayerComputer, i == 0, i == 0,
                             static_cast<int32_t>(i));
        postHost.match = &match;
        menu.CreatePages();
        menu.Activate();
    }
    void Remove(uint32_t player, int32_t place)
    {
        facade.GetPlayer(player)->MarkRemoved();
        facade.GetPlayer(player)->SetPlace(place);
    }
    void Show(MenuPage* page)
    {
        menu.RegisterPage(kPageGameRoom, SharedPtr<MenuPage>(page));
        menu.SwitchPage(kPageGameRoom);
    }
    std::string Variable(const std::string& path) const
    {
        const auto found = movie->variables.find(path);
        return found == movie->variables.end() ? "<unset>" : RecordingUiMovie::Describe(found->second);
    }

    PostGameMatch match;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade facade{&match, 4, audio, progress};
    FakePostGameHost postHost;
};

// Rows go by finishing place on the results page; on the eliminated player's
// page the players still playing fill the first rows in player order.
TEST(PostGameScreens, ResultRowsByPlace)
{
    struct Case
    {
        bool finished;
        std::vector<std::pair<uint32_t, int32_t>> removed;
        const char* table;
        std::vector<std::string> rowNames;
        std::vector<std::string> positions;
    };
    const Case cases[] = {
        {true,
         {{0, 3}, {1, 1}, {3, 2}},
         "frmPlayerResults",
         {"$Cid", "$Bob", "$Dee", "$Ann"},
         {"Label_Winner", "$2", "$3", "$4"}},
        {false,
         {{0, 3}},
         "frmPlayerProgress",
         {"$Bob", "$Cid", "$Dee", "$Ann"},
         {"Label_StillPlaying", "Label_StillPlaying", "Label_StillPlaying", "$4"}},
        {false,
         {{0, 3}, {2, 2}},
         "frmPlayerProgress",
         {"$Bob", "$Dee", "$Cid", "$Ann"},
         {"Label_StillPlaying", "Label_StillPlaying", "$3", "$4"}},
    };
    for (const Case& c : cases)
    {
        PostGameBed bed;
        for (const auto& [player, place] : c.removed)
            bed.Remove(player, place);
        if (c.finished)
            bed.Show(new PostGameFinishedScreen(bed.menu, bed.postHost));
        else
            bed.Show(new PostGameInProgressScreen(bed.menu, bed.postHost));
        for (uint32_t row = 0; row < 4; ++row)
        {
            const std::string clip = std::string(c.table) + ".frmCharacter" + std::to_string(row + 1);
            EXPECT_EQ(c.rowNames[row], bed.Variable(clip + ".txtPlayerID.text")) << clip;
            EXPECT_EQ(c.positions[row], bed.Variable(clip + ".txtPosition.text")) << clip;
        }
        EXPECT_EQ("true", bed.Variable(std::string(c.table) + ".frmCharacter4._visible"));
        EXPECT_EQ("$title of Ann", bed.Variable(std::string(c.table) + ".frmCharacter4.txtPlayerTitle.text"));
    }
}

// Each check waits until the previous one's notifications are shown and the
// achievements are written; a local match then offers to play again.
TEST(PostGameScreens, ResultsRunTheChecksInOrder)
{
    PostGameBed bed;
    bed.Remove(1, 1);
    bed.Remove(2, 2);
    bed.Remove(3, 3);
    bed.postHost.pending = true;
    auto* page = new PostGameFinishedScreen(bed.menu, bed.postHost);
    bed.Show(page);
    EXPECT_EQ((std::vector<std::string>{"unlocks 0"}), bed.match.log);
    EXPECT_EQ(std::vector<bool>{true}, bed.postHost.holds) << "joins wait";

    bed.Frame();
    EXPECT_EQ(1u, bed.match.log.size()) << "a notification is still shown";
    bed.postHost.pending = false;
    bed.postHost.busy = true;
    bed.Frame();
    bed.Frame();
    EXPECT_EQ(2u, bed.match.log.size()) << "the achievements are still written";
    bed.postHost.busy = false;
    for (int frame = 0; frame < 4; ++frame)
        bed.Frame();
    EXPECT_EQ(
        (std::vector<std::string>{"unlocks 0", "achievements 0", "titles 0", "achievements 0", "titles 0"}),
        bed.match.log);
    EXPECT_EQ(PostGameFinishedScreen::kShowingResults, page->GetState());
    EXPECT_EQ((std::vector<bool>{true, false}), bed.postHost.holds);
    EXPECT_EQ("true", bed.Variable("btnPlayAgain._visible"));

    bed.Button("ButtonReleased", "btnPlayAgain");
    EXPECT_EQ("room", bed.match.log.back());
}

TEST(PostGameScreens, TutorialAndCampaignLeaveByThemselves)
{
    PostGameBed tutorial(kGameModeTutorial);
    tutorial.Show(new PostGameFinishedScreen(tutorial.menu, tutorial.postHost));
    EXPECT_EQ("false", tutorial.Variable("btnPlayAgain._visible"));
    for (int frame = 0; frame < 6; ++frame)
        tutorial.Frame();
    EXPECT_EQ("campaign", tutorial.match.log.back());

    PostGameBed campaign(kGameModeCampaign);
    campaign.Show(new PostGameFinishedScreen(campaign.menu, campaign.postHost));
    for (int frame = 0; frame < 6; ++frame)
        campaign.Frame();
    EXPECT_EQ(15u, campaign.menu.GetCurrentPage()) << "the campaign story";
}

// The eliminated player's page tells the map-unlock step that nobody has
// won: not player 0, whose streak would otherwise move.
TEST(PostGameScreens, EliminatedPlayersPageNamesNoWinner)
{
    PostGameBed bed(kGameModeCampaign);
    bed.Remove(0, 3);
    auto* page = new PostGameInProgressScreen(bed.menu, bed.postHost);
    bed.Show(page);
    ASSERT_EQ(1u, bed.match.log.size());
    EXPECT_EQ("unlocks " + std::to_string(kNoWinner), bed.match.log[0]);
    for (uint32_t i = 0; i < bed.facade.GetPlayerCount(); ++i)
        EXPECT_NE(static_cast<uint32_t>(bed.facade.GetPlayer(i)->GetId()), kNoWinner);
    bed.Frame();
    EXPECT_EQ(PostGameInProgressScreen::kShowingProgress, page->GetState());
}
} // namespace
