// The campaign map and the campaign story over a recording menu movie, with
// the authored campaign of the root package the build made.

#include "CampaignBed.h"
#include "FrontEndBed.h"
#include "RootPackageBed.h"

#include "game/frontend/CampaignScreen.h"
#include "game/frontend/CampaignStoryScreen.h"
#include "game/match/rules/LevelTables.h"
#include "game/progress/ProgressTables.h"
#include "game/ui/input/InputAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

constexpr uint32_t kPageCampaignSlot = 14;
constexpr uint32_t kPageCampaignStorySlot = 15;

bool Has(const Strings& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

bool DialogShown(const Strings& calls)
{
    return Has(calls, "set frmLargeCustomDialog._visible=true");
}

class CampaignTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_package.Load());
        bed.profile.progress = PlayerProgress(ProgressTables::FromLoadedTables());
        bed.host.roomHost = &room;
        SetLastStartedCampaignLevel(-1);
        bed.Start();
        bed.movie->variables["frmInfoBar.txtInfoText.text"] = UiMovieValue("$");
    }
    void TearDown() override { SetLastStartedCampaignLevel(-1); }

    // Gives the player these points on the first levels, in order.
    void EarnPoints(std::initializer_list<uint32_t> points)
    {
        uint32_t level = 0;
        for (uint32_t value : points)
            bed.profile.progress.SetEmoPointsRewarded(level++, value);
    }

    // Enters the campaign page and gives the calls it made.
    Strings Open()
    {
        bed.callMark = bed.movie->calls.size();
        bed.menu.SwitchPage(kPageCampaignSlot);
        bed.TakeSounds();
        return bed.TakeCalls();
    }

    Strings Release(const char* name)
    {
        bed.Button("ButtonReleased", name);
        return bed.TakeCalls();
    }

    RootPackageBed m_package;
    FrontEndBed bed;
    CampaignRoomHost room;
};
} // namespace

TEST(CampaignScreen, TurnTimeFollowsTheLevelsTable)
{
    const std::pair<uint32_t, int32_t> cases[] = {{0, 3},  {5, 3},  {6, 2},  {11, 2},
                                                  {12, 1}, {17, 1}, {18, 0}, {23, 0}};
    for (const auto& [level, code] : cases)
        EXPECT_EQ(code, CampaignTurnTimeLimit(level)) << "level " << level;
}

TEST(CampaignScreen, MapButtonNumbersAreOneToTwentyFour)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"map1", 1}, {"map24", 24}, {"map25", 0},  {"map0", 0},  {"map", 0},
        {"mapX", 0}, {"btn12", 0},  {"map007", 0}, {"map1a", 0}, {"Map3", 0}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(number, ParseMapButtonNumber(String(name))) << name;
}

TEST(CampaignStoryScreen, KeysAndFramesFollowTheLevel)
{
    struct Case
    {
        uint32_t level;
        bool ending;
        const char* text;
        const char* frame;
    };
    const Case cases[] = {
        {0, false, "Campaign_FreemenIntro_1", "FreemenIntro"},
        {5, true, "Campaign_FreemenOutro_6", "FreemenOuttro"},
        {7, true, "Campaign_PirateOutro_2", "PirateOuttro"},
        {12, false, "Campaign_CartelIntro_1", "CartelIntro"},
        {23, true, "Campaign_EmpireOutro_6", "EmpireOuttro"},
    };
    for (const Case& c : cases)
    {
        const CampaignStoryKeys keys = MakeCampaignStoryKeys(c.level, c.ending);
        EXPECT_STREQ(c.text, keys.text.CStr());
        EXPECT_STREQ(c.frame, keys.frame.CStr());
    }
}

// A player without points or the recruit title is offered the tutorial each
// time; while it is up, Escape and stray releases change nothing. "No"
// leaves the map usable, "Yes" starts the first tutorial level.
TEST_F(CampaignTest, TutorialOfferForANewPlayer)
{
    Strings calls = Open();
    EXPECT_TRUE(DialogShown(calls));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.txt.text=Label_PlayTutorialFirst"));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.busyIndicator._visible=false"));

    bed.Frame({InputAction::Back});
    calls = Release("btnNext");
    EXPECT_FALSE(Has(calls, "set frmLargeCustomDialog._visible=false")) << "a stray release";
    EXPECT_FALSE(Has(calls, "maps.gotoAndStop(pirates1)"));
    EXPECT_EQ(kPageCampaignSlot, bed.menu.GetCurrentPage());

    calls = Release("btnLeft");
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog._visible=false"));
    EXPECT_TRUE(bed.host.levels.empty());
    bed.Frame({InputAction::Back});
    EXPECT_EQ(kPageMainMenu, bed.menu.GetCurrentPage());

    EXPECT_TRUE(DialogShown(Open())) << "offered again";
    Release("btnRight");
    EXPECT_EQ(std::vector<uint32_t>{0}, bed.host.levels);
}

TEST_F(CampaignTest, NoOfferWithPointsOrTheRecruitTitle)
{
    EarnPoints({1});
    EXPECT_FALSE(DialogShown(Open()));
    bed.profile.progress.SetEmoPointsRewarded(0, 0);
    bed.profile.progress.UnlockTitle(21);
    EXPECT_FALSE(DialogShown(Open()));
}

// Each campaign level opens at its required total: with 0 points only level
// 0 is open (step 1 of the first campaign); 20 points open the first seven
// levels, so the map opens on the second campaign at step 1.
TEST_F(CampaignTest, LevelsOpenByTheEmoTotal)
{
    bed.profile.progress.UnlockTitle(21);
    Strings calls = Open();
    EXPECT_TRUE(Has(calls, "maps.gotoAndStop(freemen1)"));
    EXPECT_TRUE(Has(calls, "set _root.maps.currentEmoPoints.text=$0"));
    EXPECT_TRUE(Has(calls, "_root.maps.map1.tooltip.gotoAndStop(Unlocked)"));
    EXPECT_TRUE(Has(calls, "set _root.maps.map1.tooltip.txt.text=$0/6"));
    EXPECT_TRUE(Has(calls, "_root.maps.map2.tooltip.gotoAndStop(Locked)"));
    EXPECT_TRUE(Has(calls, "set _root.maps.map2.tooltip.txt.text=$3"));
    EXPECT_TRUE(Has(calls, "_root.btnPrevious.gotoAndStop(Unavailable)"));
    EXPECT_TRUE(Has(calls, "_root.btnNext.gotoAndStop(NotSet)"));
    for (int k = 0; k <= 7; ++k)
        EXPECT_TRUE(Has(calls, "set maps.hlt" + std::to_string(k) + "._visible=false")) << k;

    EarnPoints({6, 6, 3, 5});
    calls = Open();
    EXPECT_TRUE(Has(calls, "set _root.maps.currentEmoPoints.text=$20"));
    EXPECT_TRUE(Has(calls, "maps.gotoAndStop(pirates1)"));
    EXPECT_TRUE(Has(calls, "_root.maps.map7.tooltip.gotoAndStop(Unlocked)"));
    EXPECT_TRUE(Has(calls, "set _root.maps.map8.tooltip.txt.text=$24"));
    calls = Release("btnPrevious");
    EXPECT_TRUE(Has(calls, "maps.gotoAndStop(freemen6)"));
    EXPECT_TRUE(Has(calls, "set _root.maps.map3.tooltip.txt.text=$3/6"));
    EXPECT_EQ(Strings{"menu_back"}, bed.TakeSounds());
}

// Previous on the first campaign, Next on the last and names that are no
// map of levels 1-24 do nothing.
TEST_F(CampaignTest, StrayButtonsDoNothing)
{
    bed.profile.progress.UnlockTitle(21);
    Open();
    for (const char* name : {"btnPrevious", "map25", "map0", "mapX", "btnSomething"})
    {
        EXPECT_TRUE(Release(name).empty()) << name;
        EXPECT_TRUE(bed.TakeSounds().empty()) << name;
    }
    for (int i = 0; i < 3; ++i)
        Release("btnNext");
    bed.TakeSounds();
    EXPECT_TRUE(Release("btnNext").empty());
    EXPECT_TRUE(bed.TakeSounds().empty());
    EXPECT_TRUE(room.launcher.launched.empty());
}

// A locked map refuses; an open one starts its level as a campaign match:
// the seats of the record, the player at the person's seat, computer
// players of the seats' difficulties, the faction characters, the level's
// turn time and the story still to be told.
TEST_F(CampaignTest, LockedMapRefusesAndAnOpenOneStartsItsLevel)
{
    EarnPoints({6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    room.title = 13;
    Open();
    Release("map24");
    EXPECT_EQ(Strings{"menu_cannot"}, bed.TakeSounds());
    EXPECT_TRUE(room.launcher.launched.empty());

    // Level 14 (0-based 13): the Cartel against the Freemen and the Empire.
    Release("map14");
    EXPECT_EQ(Strings{"menu_select"}, bed.TakeSounds());
    ASSERT_EQ(1u, room.launcher.launched.size());
    EXPECT_EQ(1, room.installed);
    const LaunchedMatch& match = room.launcher.launched[0];
    const CampaignMap& record = *GetCampaignInfo()[13];
    EXPECT_EQ(13u, match.levelIndex);
    EXPECT_EQ(1u, match.showCampaignStory);
    EXPECT_EQ(kGameModeCampaign, match.mode.gameMode);
    EXPECT_EQ(record.GetVisualTheme(), match.mode.visualTheme);
    EXPECT_EQ(record.GetLevel()->GetIndex(), match.room.mapId);
    EXPECT_EQ(1, match.room.turnTimeLimit);
    EXPECT_EQ(0, match.room.gameType);
    const uint32_t seats = static_cast<uint32_t>(record.GetLevel()->GetNumPlayers());
    EXPECT_EQ(seats, match.order.count);
    const int32_t characterOfFaction[] = {2, 1, 4, 3};
    const int32_t slotOfKind[] = {kSlotComputerBeginner, kSlotComputerSkilled, kSlotComputerExpert,
                                  kSlotLocal};
    for (uint32_t seat = 0; seat < seats; ++seat)
    {
        const RoomSlot& slot = match.room.slots[seat];
        const uint32_t kind = record.GetFactionPlayerType(seat);
        EXPECT_EQ(slotOfKind[kind], slot.type) << seat;
        EXPECT_EQ(characterOfFaction[record.GetFactionAssignment(seat)], slot.member.character) << seat;
        EXPECT_EQ(kind == 3 ? 13 : RoomMember::kNoTitle, slot.member.title) << seat;
        EXPECT_EQ(kind == 3 ? WString(u"Ada") : WString(u"CPU"), slot.member.name) << seat;
        if (kind == 3)
        {
            EXPECT_EQ(seat, match.localSlot);
        }
    }
    EXPECT_EQ(13, GetLastStartedCampaignLevel());

    // Back on the map it opens on the campaign of the level last started,
    // though 90 points reach into the Empire's campaign.
    EXPECT_TRUE(Has(Open(), "maps.gotoAndStop(cartel6)"));
}

// Escape is ignored while a save runs; when it ends the offer comes.
TEST_F(CampaignTest, WaitsForASaveBeforeTheOffer)
{
    bed.profile.saving = true;
    EXPECT_FALSE(DialogShown(Open()));
    bed.Frame({InputAction::Back});
    EXPECT_EQ(kPageCampaignSlot, bed.menu.GetCurrentPage());
    ASSERT_FALSE(bed.host.holds.empty());
    EXPECT_TRUE(bed.host.holds.back()) << "lobby joins wait while the save runs";
    bed.profile.saving = false;
    bed.Frame();
    EXPECT_TRUE(DialogShown(bed.TakeCalls()));
    EXPECT_FALSE(bed.host.holds.back()) << "saved: a lobby join may go on";
}

namespace
{
class CampaignStoryTest : public CampaignTest
{
protected:
    void MakeMatch(uint32_t level, uint32_t story, uint32_t pointsBefore)
    {
        bed.profile.progress.SetEmoPointsRewarded(level, pointsBefore);
        m_match.Make(level, story, bed.profile.progress);
        m_facade = m_match.facade.get();
        bed.host.match = &m_match;
    }

    Strings OpenStory()
    {
        bed.callMark = bed.movie->calls.size();
        bed.menu.SwitchPage(kPageCampaignStorySlot);
        return bed.TakeCalls();
    }

    StoryMatch m_match;
    MatchFacade* m_facade = nullptr;
};
} // namespace

// Before play: the level's introduction; Continue closes the page and lets
// the match begin with the story told.
TEST_F(CampaignStoryTest, IntroductionBeforePlay)
{
    MakeMatch(8, 1, 0);
    const Strings calls = OpenStory();
    EXPECT_TRUE(Has(calls, "storyPopup.gotoAndStop(PirateIntro)"));
    EXPECT_TRUE(Has(calls, "set storyPopup.txtStory.text=Campaign_PirateIntro_3"));
    const String name = GetCampaignInfo()[8]->GetLevel()->GetName();
    EXPECT_TRUE(Has(calls, std::string("set storyPopup.txtTitle.text=Level_") + name.CStr()));
    EXPECT_TRUE(Has(calls, "set campaignResults._visible=false"));
    Release("btnCircle");
    EXPECT_TRUE(m_match.log.empty()) << "only Continue counts";
    Release("btnContinue");
    EXPECT_EQ((Strings{"reset", "story 2"}), m_match.log);
}

// After a win the ending comes first, then the results: 0/6 before, 6/6
// and (+6) now, the new total; the last level leads to the credits.
TEST_F(CampaignStoryTest, EndingThenResultsAfterAWin)
{
    MakeMatch(23, 2, 0);
    m_facade->GetPlayer(1)->MarkRemoved();
    EarnPoints({6, 6});
    bed.profile.progress.SetEmoPointsRewarded(23, 6);
    Strings calls = OpenStory();
    EXPECT_TRUE(Has(calls, "storyPopup.gotoAndStop(EmpireOuttro)"));
    EXPECT_TRUE(Has(calls, "set storyPopup.txtStory.text=Campaign_EmpireOutro_6"));
    calls = Release("btnContinue");
    EXPECT_TRUE(Has(calls, "set storyPopup.txtTitle.text=Label_MatchResults"));
    EXPECT_TRUE(Has(calls, "set campaignResults._visible=true"));
    EXPECT_TRUE(Has(calls, "set storyPopup.txtStory._visible=false"));
    EXPECT_TRUE(Has(calls, "set campaignResults.txtBefore.text=$0/6"));
    EXPECT_TRUE(Has(calls, "set campaignResults.txtNow.text=$6/6  (+6)"));
    EXPECT_TRUE(Has(calls, "set campaignResults.txtTotal.text=$18"));
    EXPECT_TRUE(m_match.log.empty());
    Release("btnContinue");
    EXPECT_EQ(Strings{"credits"}, m_match.log);
}

// A lost match shows the results at once and leads back to the map.
TEST_F(CampaignStoryTest, ResultsAtOnceAfterADefeat)
{
    MakeMatch(4, 2, 3);
    m_facade->GetPlayer(0)->MarkRemoved();
    bed.profile.progress.SetEmoPointsRewarded(4, 3);
    const Strings calls = OpenStory();
    EXPECT_FALSE(Has(calls, "storyPopup.gotoAndStop(FreemenOuttro)"));
    EXPECT_TRUE(Has(calls, "set campaignResults.txtNow.text=$3/6  (+0)"));
    Release("btnContinue");
    EXPECT_EQ(Strings{"campaign"}, m_match.log);
}
