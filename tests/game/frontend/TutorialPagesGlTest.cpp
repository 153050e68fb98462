// The tutorial menu and the tutorial's popups over a match drawn by the UI
// kit on an offscreen OpenGL device, with the texts of the root package the
// build made: the menu with its open and locked lessons, every lesson page
// of the info popup, and the warning popup. The images land in the build
// folder.

#include "FrontEndGlBed.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/TutorialMap.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"
#include "game/ui/Hud.h"
#include "game/ui/KitUiManager.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kGameModeTutorial = 2;
constexpr uint32_t kPageContinuePopup = 18;
constexpr uint32_t kPageTutorialFailPopup = 21;

// The lesson pages of the info popup, in the movie's frame order.
const char* const kLessonPages[] = {
    "WelcomeToVantorr",  "HigherGrounds",     "TheUltimateGoal",    "HighPacedTurnBased", "WalkInThePark",
    "TimeForAction",     "FirstSteps",        "ConqueringTheWorld", "ALeapOfFaith",       "MoneyVersusLand",
    "HarvestingTheLand", "UndermineTheEnemy", "TacticalSacrifice",  "MoreIsMore",         "Reinforcements",
    "FireCannon",        "BuildCannon",       "BuildAmmo",          "BuildCarrier",       "Completed1"};

bool Light(const float* p)
{
    return p[0] + p[1] + p[2] > 2.0f;
}
bool Gold(const float* p)
{
    return p[0] > 0.55f && p[1] > 0.45f && p[2] < 0.5f && p[0] > p[2] + 0.3f;
}
// A locked lesson's caption: grey, neither light nor dark.
bool Dim(const float* p)
{
    const float sum = p[0] + p[1] + p[2];
    return sum > 0.6f && sum < 1.2f;
}

// A tutorial match on the first lesson's map, the person against one
// computer, with the popups' keys the test stores.
class TutorialMatch final : public FakeGameContext
{
public:
    TutorialMatch()
    {
        gameMode = kGameModeTutorial;
        facade.reset(new MatchFacade(this, 2, audio, progress));
        match = facade.get();
        facade->AddPlayer(0, WString(u"Ada"), 2, kPlayerLocal, true, true, 0);
        facade->AddPlayer(1, WString(u"CPU"), 1, kPlayerComputer, false, false, 1);
        facade->SetMapGrid(OwnerPtr<MapGrid>(new MapGrid(1, 1, GetTutorialInfo()[0]->GetLevel())));
    }

    NullMatchAudio audio;
    NullProgressReader progress;
    std::unique_ptr<MatchFacade> facade;
};

// The menu and HUD movies over the root package's English texts.
class TutorialPagesGlTest : public FrontEndGlTest
{
protected:
    TutorialPagesGlTest() { m_host.profile = &m_profile; }

    void TearDown() override
    {
        m_menu.reset();
        m_pages = SharedPtr<FrontEndPages>();
        m_match.reset();
        FrontEndGlTest::TearDown();
    }

    // The HUD of a tutorial match, as the play state builds it.
    Hud& StartMatch()
    {
        m_match.reset(new TutorialMatch());
        Hud& hud = *m_ui->GetHud();
        hud.Init(*m_match);
        m_host.hud = &hud;
        m_host.match = m_match.get();
        return hud;
    }

    // Opens a popup page as the play state does and draws the HUD under it.
    std::vector<float> DrawPopup(Hud& hud, uint32_t page, const std::string& imageName)
    {
        m_menu->SwitchPage(page);
        hud.GetMovie()->Advance(0.0f);
        return Draw(*hud.GetMovie(), imageName.c_str());
    }

    std::u16string Text(const char* key) const
    {
        const WString text =
            LookupText(*m_ui->GetTextTables(), String(key), NoTextReplacements(), kLanguageCurrent);
        return std::u16string(text.CStr(), text.Size());
    }

    FakeProfile m_profile;
    std::unique_ptr<TutorialMatch> m_match;
};
} // namespace

// Three lessons done: the first three lessons read light on their faces, the
// other seven are greyed out; every lesson keeps its number.
TEST_F(TutorialPagesGlTest, MenuWithThreeLessonsOpen)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    m_profile.progress.SetTutorialProgress(3);
    m_menu->SwitchPage(kPageTutorialMenu);
    m_menu->Update(0.0f);
    m_menu->Update(0.0f);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "tutorial_menu.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};

    EXPECT_GT(image.Count(80, 60, 500, 104, Light), 200u) << "the heading";
    for (int lesson = 0; lesson < 10; ++lesson)
    {
        SCOPED_TRACE(lesson);
        // Two columns of five, down the left column first.
        const float x = 150.0f + 510.0f * static_cast<float>(lesson / 5);
        const float y = 150.0f + 86.0f * static_cast<float>(lesson % 5);
        const bool open = lesson < 3;
        if (open)
            EXPECT_GT(image.Count(x + 60, y + 8, x + 470, y + 56, Light), 60u) << "the caption";
        else
            EXPECT_EQ(image.Count(x + 60, y + 8, x + 470, y + 56, Light), 0u) << "the caption greyed out";
        EXPECT_GT(image.Count(x + 60, y + 8, x + 470, y + 56, Dim), 60u) << "the caption's strokes";
        EXPECT_GT(image.Count(x + 12, y + 12, x + 52, y + 52, Gold), 40u) << "the number";
    }
}

// Every lesson page has its title and its lesson in English; the pages show
// one at a time, with the continue button under them, over the match with
// the tutorial's own buttons.
TEST_F(TutorialPagesGlTest, EveryLessonPageOfTheInfoPopup)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    Hud& hud = StartMatch();
    for (const char* page : kLessonPages)
    {
        SCOPED_TRACE(page);
        const std::string title = std::string("Title_Tutorial") + page;
        const std::string text = std::string("Label_Tutorial") + page + "Text";
        for (const std::string& key : {title, text})
        {
            const std::u16string found = Text(key.c_str());
            EXPECT_FALSE(found.empty() || found == std::u16string(key.begin(), key.end())) << key;
        }

        m_match->facade->SetContinuePopupText(String(page));
        const std::vector<float> rgba =
            DrawPopup(hud, kPageContinuePopup, std::string("tutorial_info_") + page + ".png");
        ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
        const MenuGlImage image{rgba};
        // The popup stands at 340-940 x 150-510.
        EXPECT_GT(image.Count(368, 172, 912, 210, Gold), 150u) << "the title";
        EXPECT_GT(image.Count(368, 236, 912, 430, Light), 500u) << "the lesson";
        EXPECT_GT(image.Count(550, 452, 730, 492, Light), 60u) << "continue";
        EXPECT_GT(image.Count(968, 312, 1268, 348, Light), 60u) << "the lesson and restart buttons";
        // Closing the page leaves the next one to open anew.
        m_menu->SwitchPage(kPageEmptyUnderPopups);
    }
}

// A warning: the error popup in its warning style with the script's text and
// its button's caption.
TEST_F(TutorialPagesGlTest, WarningPopupOverTheMatch)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    Hud& hud = StartMatch();
    m_match->facade->SetFailPopupText(String("Label_WarningPopupBuildArmoryOnCollapsableTileText"));
    const std::vector<float> rgba = DrawPopup(hud, kPageTutorialFailPopup, "tutorial_warning.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};
    // The popup stands at 380-900 x 230-430, its edge gold.
    EXPECT_GT(image.Count(380, 230, 900, 236, Gold), 200u) << "the warning's gold edge";
    EXPECT_GT(image.Count(400, 246, 880, 366, Light), 500u) << "the text";
    EXPECT_GT(image.Count(550, 376, 730, 416, Light), 40u) << "the button's caption";
}
