/*
 * Tests the tutorial menu page and the two tutorial popups shown over a match. TutorialMenuBed
 * sets the profile's tutorial progress before Start, visits the main menu, then drains its calls
 * and the sounds, so a test sees only what entering the tutorial menu did. Lesson buttons are
 * pressed by name, and the levels they start collect in host.levels. TutorialPopupTest pairs a HUD
 * fixture with a front end that stays deactivated until Open. Release sends a HUD button signal,
 * and the recording match's log gathers the close, the substate and PopupLog's closed choice.
 */
#include "FrontEndBed.h"

#include "game/frontend/TutorialScreen.h"
#include "game/ui/HudFixture.h"
#include "game/ui/input/InputAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Pages the play state opens for the info popup and the warning popup.
constexpr uint32_t kPageContinuePopup = 18;
constexpr uint32_t kPageTutorialFailPopup = 21;

using Strings = std::vector<std::string>;

// Listed in lesson order; a lesson's index here is what OpenLessons returns and what
// TutorialButtonLevel takes, not its level.
const char* const kLessons[] = {"btnIntroduction", "btnMoveWalker",  "btnBuildHarvester", "btnSelfDestruct",
                                "btnBuildArmory",  "btnBuildWalker", "btnFireCannon",     "btnBuildCannon",
                                "btnBuildAmmo",    "btnBuildCarrier"};

bool Has(const Strings& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

struct TutorialMenuBed : FrontEndBed
{
    explicit TutorialMenuBed(int32_t progress)
    {
        // Set before Start so the menu reads this progress on entry.
        profile.progress.SetTutorialProgress(progress);
        Start();
        menu.SwitchPage(kPageMainMenu);
        // Drops the main menu's calls and keeps the tutorial page's entry calls for the test's own
        // TakeCalls.
        TakeCalls();
        menu.SwitchPage(kPageTutorialMenu);
        TakeSounds();
    }

    // The lessons the menu shows open.
    std::vector<int> OpenLessons(const Strings& calls) const
    {
        std::vector<int> open;
        // A lesson counts as open on the NotSet frame; every other lesson must have been sent to
        // Unavailable, or the expectation fails with its name.
        for (int lesson = 0; lesson < 10; ++lesson)
        {
            const std::string name = kLessons[lesson];
            if (Has(calls, name + ".gotoAndStop(NotSet)"))
                open.push_back(lesson);
            else
                EXPECT_TRUE(Has(calls, name + ".gotoAndStop(Unavailable)")) << name;
        }
        return open;
    }
};
} // namespace

// Every visit reads the progress anew; the first lesson is always open and
// an unknown progress opens only it.
TEST(TutorialScreen, ShowsTheLessonsTheProgressOpens)
{
    // The cases fit a lesson being open when its TutorialButtonLevel is at most the progress. For
    // example, progress 5 opens the lessons at levels 0, 1, 3 and 5. Progress 12 and -1 fall back
    // to the first lesson alone.
    const struct
    {
        int32_t progress;
        std::vector<int> open;
    } cases[] = {
        {0, {0}},  {2, {0, 1}}, {3, {0, 1, 2}}, {5, {0, 1, 2, 3}}, {11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {12, {0}}, {-1, {0}},
    };
    for (const auto& [progress, open] : cases)
    {
        TutorialMenuBed bed(progress);
        const Strings calls = bed.TakeCalls();
        EXPECT_TRUE(Has(calls, "_root.gotoAndStop(Tutorial)")) << progress;
        EXPECT_TRUE(Has(calls, "set frmInfoBar.btnCircle._visible=true")) << progress;
        EXPECT_EQ(bed.OpenLessons(calls), open) << progress;
    }
}

// An open lesson starts its level (levels 2 and 4 have no button); a locked
// one starts nothing and plays nothing.
TEST(TutorialScreen, OpenLessonsStartTheirLevelsAndLockedOnesNothing)
{
    // With progress 3, btnBuildHarvester (level 3), btnIntroduction (0) and btnMoveWalker (1)
    // start in press order. btnSelfDestruct and btnBuildCarrier are locked, and btnNowhere is no
    // lesson.
    TutorialMenuBed bed(3);
    for (const char* lesson : {"btnBuildHarvester", "btnIntroduction", "btnSelfDestruct", "btnBuildCarrier",
                               "btnMoveWalker", "btnNowhere"})
        bed.Button("ButtonReleased", lesson);
    EXPECT_EQ(bed.host.levels, (std::vector<uint32_t>{3, 0, 1}));
    // Starting a level does not by itself leave the tutorial menu.
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageTutorialMenu);

    // Levels 2 and 4 are skipped, so lesson 3 starts level 5.
    const uint32_t levels[] = {0, 1, 3, 5, 6, 7, 8, 9, 10, 11};
    TutorialMenuBed all(11);
    for (uint32_t lesson = 0; lesson < 10; ++lesson)
    {
        EXPECT_EQ(TutorialScreen::TutorialButtonLevel(lesson), levels[lesson]);
        all.Button("ButtonReleased", kLessons[lesson]);
    }
    EXPECT_EQ(all.host.levels, std::vector<uint32_t>(std::begin(levels), std::end(levels)));
    // A lesson index past the ten maps to level 0.
    EXPECT_EQ(TutorialScreen::TutorialButtonLevel(10), 0u);

    // At progress 0 only the introduction is open; a locked press must neither start a level nor
    // play a sound.
    TutorialMenuBed fresh(0);
    fresh.Button("ButtonReleased", "btnMoveWalker");
    EXPECT_TRUE(fresh.host.levels.empty());
    EXPECT_TRUE(fresh.TakeSounds().empty());
}

TEST(TutorialScreen, HelpLinesExplainEveryLessonAndBackLeadsToTheMainMenu)
{
    for (bool byCircle : {false, true})
    {
        TutorialMenuBed bed(0);
        bed.Button("ButtonRolledOver", "btnBuildAmmo"); // locked, explained all the same
        EXPECT_EQ(bed.HelpLine(), u"Desc_TutorialBuildAmmo");
        bed.Button("ButtonRolledOver", "btnIntroduction");
        EXPECT_EQ(bed.HelpLine(), u"Desc_TutorialIntro");
        // A name that is no lesson button leaves the last help line in place.
        bed.Button("ButtonRolledOver", "btnElsewhere");
        EXPECT_EQ(bed.HelpLine(), u"Desc_TutorialIntro");
        bed.Button("ButtonRolledOver", "btnCircle");
        EXPECT_EQ(bed.HelpLine(), u"Desc_Back");
        bed.Button("ButtonRolledOut", "btnCircle");
        // Rolling out of the back button resets the help line to "$".
        EXPECT_EQ(bed.HelpLine(), u"$");

        if (byCircle)
            bed.Button("ButtonReleased", "btnCircle");
        else
            bed.Frame({InputAction::Back});
        EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
        EXPECT_EQ(bed.TakeSounds(), Strings{"menu_back"});
    }
}

namespace
{
// Hears which popup the pages report closed, into the match's log.
class PopupLog final : public GameEventListener
{
public:
    explicit PopupLog(Strings& log) : m_log(log) {}
    void OnTutorialPopupClosed(uint32_t choice) override
    {
        // The choice numbers the popup: 0 from the info popup's continue, 1 from the warning's
        // button.
        m_log.push_back("closed " + std::to_string(choice));
    }

private:
    // Refers to the play state's log, so the listener must not outlive the test fixture that owns
    // it.
    Strings& m_log;
};

// A tutorial match with its HUD, and the front end over it, opened as the
// play state opens its overlay pages.
class TutorialPopupTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        ui.Init(context);
        menus.host.hud = &ui;
        menus.host.match = &playState;
        playState.match = match.Get();
        playState.listener = &popupLog;
        // The stored texts the popups show: a lesson page name for the info popup and a text key
        // for the warning.
        match->SetContinuePopupText(String("HigherGrounds"));
        match->SetFailPopupText(String("Label_WarningPopupLoseTileToTheEnemyText"));
        // Started then deactivated, so the front end stays idle until Open activates it; Take
        // drains the HUD calls made during set-up.
        menus.Start();
        menus.menu.Deactivate();
        Take();
    }

    void Open(uint32_t page)
    {
        menus.menu.Activate();
        menus.menu.SwitchPage(page);
    }

    void Release(const char* name) { EmitButton(ui.GetButtonSignals().released, String(name)); }

    FrontEndBed menus;
    RecordingMatch playState;
    // Declared after playState, so the log it refers to already exists when it is built.
    PopupLog popupLog{playState.log};
};
} // namespace

TEST_F(TutorialPopupTest, ContinuePopupShowsTheStoredPageAndResumesOnContinue)
{
    Open(kPageContinuePopup);
    EXPECT_EQ(Take(), (Strings{"_root.tutorialInfoPopup.gotoAndStop(HigherGrounds)",
                               "set _root.tutorialInfoPopup._visible=true"}));
    // Under the popup the front end itself goes to its Empty frame.
    EXPECT_TRUE(Has(menus.TakeCalls(), "_root.gotoAndStop(Empty)"));

    // Other buttons of the HUD, the warning's among them, leave it open.
    Release("btnCenter");
    Release("btnEndTurn");
    EXPECT_TRUE(playState.log.empty());
    EXPECT_TRUE(Take().empty());

    Release("btnContinue");
    EXPECT_EQ(Take(), Strings{"set _root.tutorialInfoPopup._visible=false"});
    // "close" and "substate 0" come from the recording match; "closed 0" comes from PopupLog.
    EXPECT_EQ(playState.log, (Strings{"close", "substate 0", "closed 0"}));
    EXPECT_EQ(menus.menu.GetCurrentPage(), kPageEmptyUnderPopups);

    // Once closed the page hears the HUD no more.
    Release("btnContinue");
    EXPECT_EQ(playState.log.size(), 3u);
}

TEST_F(TutorialPopupTest, WarningPopupShowsTheStoredTextWithItsAlertAndResumesOnItsButton)
{
    Open(kPageTutorialFailPopup);
    EXPECT_EQ(Take(),
              (Strings{"set _root.tutorialErrorPopup._visible=true",
                       "_root.tutorialErrorPopup.gotoAndStop(Warning)",
                       "set _root.tutorialErrorPopup.txt.text=Label_WarningPopupLoseTileToTheEnemyText",
                       "set _root.tutorialErrorPopup.btnCenter.txt.text=Label_WarningPopupButtonText"}));
    EXPECT_EQ(menus.TakeSounds(), Strings{"interface_tutorial_fail_alert"});

    // btnContinue belongs to the info popup and does not close the warning.
    Release("btnContinue");
    EXPECT_TRUE(playState.log.empty());
    Release("btnCenter");
    EXPECT_EQ(Take(), Strings{"set _root.tutorialErrorPopup._visible=false"});
    // The same close sequence as the info popup, but reported as choice 1.
    EXPECT_EQ(playState.log, (Strings{"close", "substate 0", "closed 1"}));
    EXPECT_EQ(menus.menu.GetCurrentPage(), kPageEmptyUnderPopups);
    Release("btnCenter");
    EXPECT_EQ(playState.log.size(), 3u);
}
