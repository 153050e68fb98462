#include "FrontEndBed.h"

#include "game/frontend/HowToPlayScreen.h"
#include "game/ui/input/InputAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kPageHowToPlay = 8;
constexpr uint32_t kPagePause = 13;

using Strings = std::vector<std::string>;

struct HelpBed : FrontEndBed
{
    HelpBed()
    {
        Start();
        movie->variables["frmInfoBar.txtInfoText.text"] = UiMovieValue("$");
        menu.SwitchPage(kPageHowToPlay);
        TakeSounds();
        callMark = movie->calls.size();
    }

    HowToPlayScreen& Page() { return *static_cast<HowToPlayScreen*>(menu.GetPage(kPageHowToPlay)); }
};

bool Has(const Strings& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
} // namespace

// Opening a group shows its panel and first topic; a topic release moves the
// selection and shows the topic's picture and text, again for the same one.
TEST(HowToPlayScreen, GroupsShowTheirTopicsAndMoveTheSelection)
{
    HelpBed bed;
    bed.Button("ButtonReleased", "btnTileActions");
    EXPECT_EQ(bed.Page().GetSubPage(), HowToPlayScreen::kTileActions);
    Strings calls = bed.TakeCalls();
    for (const char* call :
         {"set btnGeneral._visible=false", "set frmTileActions._visible=true",
          "btnTileActions.gotoAndStop(Set)", "frmTileActions.btnHarvester.gotoAndStop(Set)",
          "set frmImages._visible=true", "frmImages.gotoAndStop(Harvester)",
          "set frmImages.txtHowToPlay.text=Desc_Harvester", "UpdateLocalization()"})
        EXPECT_TRUE(Has(calls, call)) << call;
    EXPECT_FALSE(Has(calls, "set frmGeneral._visible=true"));
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_select"});

    bed.Button("ButtonRolledOver", "btnUnit");
    EXPECT_EQ(bed.HelpLine(), u"Desc_HowWalker");
    bed.Button("ButtonRolledOver", "btnNothing");
    EXPECT_EQ(bed.HelpLine(), u"");
    bed.Button("ButtonRolledOut", "btnNothing");
    EXPECT_EQ(bed.HelpLine(), u"$");

    bed.TakeCalls();
    bed.Button("ButtonReleased", "btnUnit");
    calls = bed.TakeCalls();
    EXPECT_EQ(calls, (Strings{"frmTileActions.btnHarvester.gotoAndStop(NotSet)",
                              "frmImages.gotoAndStop(Unit)", "set frmImages.txtHowToPlay.text=Desc_Unit",
                              "frmTileActions.btnUnit.gotoAndStop(Set)"}));
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_set_option"});
    bed.Button("ButtonReleased", "btnUnit");
    EXPECT_TRUE(Has(bed.TakeCalls(), "frmImages.gotoAndStop(Unit)"));
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_set_option"});

    // Names outside the table and the hidden top-level buttons do nothing.
    for (const char* name : {"btnNothing", "btnGeneral"})
    {
        bed.Button("ButtonReleased", name);
        EXPECT_TRUE(bed.TakeCalls().empty()) << name;
        EXPECT_TRUE(bed.TakeSounds().empty()) << name;
    }
    EXPECT_EQ(bed.Page().GetSubPage(), HowToPlayScreen::kTileActions);
}

// Back steps from a group to the top level; from there it leaves, to the
// pause page in a match and the main menu otherwise. The Circle button at the
// top level also plays the select sound.
TEST(HowToPlayScreen, BackLeavesOnlyFromTheTopLevel)
{
    struct Case
    {
        bool inMatch;
        bool byCircle;
        uint32_t leavesTo;
        Strings leaveSounds;
    };
    const Case cases[] = {
        {false, false, kPageMainMenu, {"menu_back"}},
        {true, false, kPagePause, {"menu_back"}},
        {false, true, kPageMainMenu, {"menu_back", "menu_select"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.byCircle ? "circle" : "escape");
        HelpBed bed;
        RecordingMatch match;
        if (c.inMatch)
            bed.host.match = &match;
        const auto back = [&]
        {
            if (c.byCircle)
                bed.Button("ButtonReleased", "btnCircle");
            else
                bed.Frame({InputAction::Back});
        };
        bed.Button("ButtonReleased", "btnGeneral");
        bed.TakeSounds();
        bed.TakeCalls();
        back();
        EXPECT_EQ(bed.menu.GetCurrentPage(), kPageHowToPlay);
        EXPECT_EQ(bed.Page().GetSubPage(), HowToPlayScreen::kTopLevel);
        const Strings calls = bed.TakeCalls();
        for (const char* call : {"frmGeneral.btnOverview.gotoAndStop(NotSet)", "set btnGeneral._visible=true",
                                 "set frmGeneral._visible=false", "btnGeneral.gotoAndStop(NotSet)",
                                 "set frmImages._visible=false"})
            EXPECT_TRUE(Has(calls, call)) << call;
        EXPECT_EQ(bed.TakeSounds(), Strings{"menu_back"});
        back();
        EXPECT_EQ(bed.menu.GetCurrentPage(), c.leavesTo);
        Strings sounds = bed.TakeSounds();
        std::sort(sounds.begin(), sounds.end());
        EXPECT_EQ(sounds, c.leaveSounds);
    }
}

// A page left from inside a group by another page's switch starts at the top
// level next time, so its panels and its back action agree.
TEST(HowToPlayScreen, EnterAlwaysStartsAtTheTopLevel)
{
    HelpBed bed;
    bed.Button("ButtonReleased", "btnGeneral");
    bed.menu.SwitchPage(kPageEmptyUnderPopups);
    bed.TakeCalls();
    bed.menu.SwitchPage(kPageHowToPlay);
    EXPECT_EQ(bed.Page().GetSubPage(), HowToPlayScreen::kTopLevel);
    const Strings calls = bed.TakeCalls();
    for (const char* call : {"_root.gotoAndStop(HowToPlay)", "btnGeneral.gotoAndStop(NotSet)",
                             "set btnTileActions._visible=true", "set frmGeneral._visible=false",
                             "set frmImages._visible=false", "set frmInfoBar.txtInfoText.text=$"})
        EXPECT_TRUE(Has(calls, call)) << call;
    bed.Frame({InputAction::Back});
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
}
