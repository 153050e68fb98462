#include "FrontEndBed.h"

#include "game/frontend/PauseScreen.h"
#include "game/frontend/SplashScreen.h"
#include "game/ui/input/InputAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

// The calls of the movie since mark, for checking an order.
Strings CallsSince(const RecordingUiMovie& movie, size_t mark)
{
    return Strings(movie.calls.begin() + static_cast<std::ptrdiff_t>(mark), movie.calls.end());
}

// Whether every marker occurs in calls, in the markers' order.
::testing::AssertionResult InOrder(const Strings& calls, const Strings& markers)
{
    auto at = calls.begin();
    for (const std::string& marker : markers)
    {
        at = std::find(at, calls.end(), marker);
        if (at == calls.end())
        {
            std::string all;
            for (const std::string& call : calls)
                all += "\n  " + call;
            return ::testing::AssertionFailure()
                   << "missing or out of order: " << marker << "\ncalls:" << all;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

size_t CountOf(const Strings& calls, const std::string& call)
{
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

struct ListenerCounts
{
    size_t rolledOver, rolledOut, released;
    bool operator==(const ListenerCounts&) const = default;
};

ListenerCounts Listeners(KitMenuManager& menu)
{
    ButtonSignals& signals = menu.GetButtonSignals();
    // The released signal also feeds the match's own listeners through one
    // relay of the menu manager.
    return {signals.rolledOver.GetListenerCount(), signals.rolledOut.GetListenerCount(),
            signals.released.GetListenerCount() - 1};
}

const char* const kHighlight = ".gotoAndStop(NotSetNotHighlighted)";
std::string Highlight(const char* name)
{
    return std::string("_root.") + name + kHighlight;
}
} // namespace

// Each page enters in its own variant of the shared order: frame, layout,
// button reset, prompts, own texts, help line, listeners. Entered twice in a
// row, a page still holds one listener per signal it listens to.
TEST(FrontEndPages, EachPageEntersInItsVariantsOrderWithOneListenerPerSignal)
{
    struct Case
    {
        uint32_t page;
        Strings order;
        bool touchesInfoBar;
        ListenerCounts listeners;
    };
    const Case cases[] = {
        {0, {"_root.gotoAndStop(Splash)"}, false, {0, 0, 1}},
        {1,
         {"_root.gotoAndStop(MainMenu)", Highlight("btnSinglePlayer"), Highlight("btnExitGame"),
          "set frmInfoBar.btnCircle._visible=false", "set frmInfoBar.btnStart._visible=false",
          "set txtPlayerID.text=$Ada", "set frmInfoBar.txtInfoText.text=$",
          "frmInfoBar.gotoAndStop(SingleLine43)"},
         true,
         {1, 1, 1}},
        {4,
         {"_root.gotoAndStop(MyProgress)", Highlight("btnTitleProgress"), Highlight("btnScoreboards"),
          Highlight("frmInfoBar.btnCircle"), "frmInfoBar.btnCircle.gotoAndStop(Available)",
          "set frmInfoBar.btnCircle._visible=true", "set frmInfoBar.btnCross._visible=false",
          "set frmInfoBar.btnStart._visible=false", "set frmInfoBar.txtInfoText.text=$"},
         true,
         {1, 1, 1}},
        {10,
         {"_root.gotoAndStop(Credits)", "frmInfoBar.gotoAndStop(SingleLine43)",
          "frmInfoBar.btnCircle.gotoAndStop(Available)", "set frmInfoBar.btnStart._visible=false",
          "set frmInfoBar.txtInfoText.text="},
         true,
         {1, 1, 1}},
        {13,
         {"_root.gotoAndStop(Pause)", "frmInfoBar.gotoAndStop(SingleLine43)", Highlight("btnReturn"),
          Highlight("btnCircle"), "set frmInfoBar.btnStart.txt.text=Label_Continue",
          "set frmInfoBar.btnCircle._visible=false", "set frmInfoBar.btnStart._visible=false",
          "set frmInfoBar.txtInfoText.text=$"},
         true,
         {1, 1, 1}},
        {16, {"_root.gotoAndStop(Empty)"}, false, {0, 0, 0}},
    };
    FrontEndBed bed;
    bed.Start();
    // The movie's info bar holds its text from the start.
    bed.movie->variables["frmInfoBar.txtInfoText.text"] = UiMovieValue("$");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        for (int entry = 0; entry < 2; ++entry)
        {
            bed.menu.SwitchPage(kPageEmptyUnderPopups);
            const size_t mark = bed.movie->calls.size();
            bed.menu.SwitchPage(c.page);
            if (entry == 1)
                bed.menu.SwitchPage(c.page); // straight again: left, then entered anew
            const Strings calls = CallsSince(*bed.movie, mark);
            EXPECT_TRUE(InOrder(calls, c.order));
            const bool infoBar = std::any_of(calls.begin(), calls.end(),
                                             [](const std::string& call)
                                             { return call.find("frmInfoBar") != std::string::npos; });
            EXPECT_EQ(infoBar, c.touchesInfoBar);
            EXPECT_EQ(Listeners(bed.menu), c.listeners) << "entry " << entry;
        }
    }
    bed.menu.SwitchPage(kPageEmptyUnderPopups);
    EXPECT_EQ(Listeners(bed.menu), (ListenerCounts{0, 0, 0})) << "every page let go of its listeners";
}

// The splash waits for the progress load, ignoring input meanwhile and in
// its first frame; a failed statistics request shows the dialog once, and
// after its continue button the page waits for input like after a good one.
TEST(FrontEndPages, SplashWaitsForTheLoadAndTellsOfAMissingAccountOnce)
{
    for (const int32_t stats : {0, 1, 2})
    {
        SCOPED_TRACE(stats);
        FrontEndBed bed;
        bed.host.statsResult = stats;
        bed.Start();
        EXPECT_EQ(bed.profile.loads, 1);
        const auto* splash = static_cast<const SplashScreen*>(bed.menu.GetPage(0));
        EXPECT_EQ(splash->GetState(), SplashScreen::kWaitingForProgress);
        ASSERT_FALSE(bed.host.holds.empty());
        EXPECT_TRUE(bed.host.holds.back()) << "a lobby join waits for the load";

        bed.profile.busy = false;
        bed.Frame({InputAction::Skip, InputAction::Back}, {InputAction::MouseLeft});
        EXPECT_EQ(bed.menu.GetCurrentPage(), 0u) << "the first frame ignores input";
        bed.profile.busy = true;
        bed.Frame({InputAction::Skip, InputAction::Back}, {InputAction::MouseLeft});
        bed.Frame({InputAction::Skip, InputAction::Back}, {InputAction::MouseLeft});
        EXPECT_EQ(bed.menu.GetCurrentPage(), 0u) << "input during the load";
        EXPECT_TRUE(bed.host.holds.back()) << "still loading";

        bed.profile.busy = false;
        const size_t mark = bed.movie->calls.size();
        bed.Frame();
        bed.Frame();
        EXPECT_FALSE(bed.host.holds.back()) << "loaded: a lobby join may go on";
        const bool dialog = stats != 0;
        EXPECT_EQ(CountOf(CallsSince(*bed.movie, mark),
                          "set frmLargeCustomDialog.txt.text=Label_NotLoggedInToSteam"),
                  dialog ? 1u : 0u);
        if (dialog)
        {
            EXPECT_EQ(splash->GetState(), SplashScreen::kNoAccountDialog);
            bed.Frame({InputAction::Skip});
            EXPECT_EQ(bed.menu.GetCurrentPage(), 0u) << "the dialog is answered by its button";
            bed.Button("ButtonReleased", "btnLeft");
            EXPECT_EQ(splash->GetState(), SplashScreen::kNoAccountDialog);
            bed.Button("ButtonReleased", "btnRight");
            EXPECT_EQ(bed.movie->variables.at("frmLargeCustomDialog._visible").GetBool(), false);
        }
        EXPECT_EQ(splash->GetState(), SplashScreen::kWaitingForPlayer);
        bed.TakeSounds();
        bed.Frame({InputAction::Skip});
        EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    }
}

// Which input leaves the splash, and with which sound: Space silently,
// Escape (which is also a skip) and a click with the switch sound.
TEST(FrontEndPages, SplashLeavesOnAKeyOrClickWithTheSoundOfClicksAndEscape)
{
    struct Case
    {
        const char* what;
        std::set<uint32_t> pressed, released;
        bool leaves;
        Strings sounds;
    };
    const Case cases[] = {
        {"Space", {InputAction::Skip}, {}, true, {}},
        {"the confirm action", {InputAction::Confirm}, {}, true, {}},
        {"Escape", {InputAction::Skip, InputAction::Back}, {}, true, {"menu_forward"}},
        {"a click", {}, {InputAction::MouseLeft}, true, {"menu_forward"}},
        {"a right click", {}, {InputAction::MouseRight}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FrontEndBed bed;
        bed.Start();
        bed.profile.busy = false;
        bed.Frame();
        bed.Frame(); // the load ended, the statistics were received
        bed.TakeSounds();
        bed.Frame(c.pressed, c.released);
        EXPECT_EQ(bed.menu.GetCurrentPage(), c.leaves ? kPageMainMenu : 0u);
        EXPECT_EQ(bed.TakeSounds(), c.sounds);
    }
}

namespace
{
// A bed already past the splash, on the main menu.
struct MainMenuBed : FrontEndBed
{
    MainMenuBed()
    {
        Start();
        movie->variables["frmInfoBar.txtInfoText.text"] = UiMovieValue("$");
        menu.SwitchPage(kPageMainMenu);
        Frame();
        TakeSounds();
    }
};
} // namespace

// The main menu's buttons: each release leads where it says, with the
// forward sound of the click; the room pages' slots get their placeholders;
// Escape and the exit button end the program; names it does not know do
// nothing.
TEST(FrontEndPages, MainMenuButtonsLeadToTheirPagesAndOutOfTheProgram)
{
    struct Case
    {
        const char* button;
        uint32_t page;
        int exits, campaigns;
    };
    const Case cases[] = {
        {"btnSinglePlayer", 1, 0, 1}, {"btnCreateGame", 2, 0, 0}, {"btnJoinGame", 3, 0, 0},
        {"btnTutorial", 17, 0, 0},    {"btnMyProgress", 4, 0, 0}, {"btnHowToPlay", 8, 0, 0},
        {"btnSettings", 9, 0, 0},     {"btnCredits", 10, 0, 0},   {"btnExitGame", 1, 1, 0},
        {"btnexitgame", 1, 0, 0},     {"btnCircle", 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        MainMenuBed bed;
        bed.Button("ButtonReleased", c.button);
        EXPECT_EQ(bed.menu.GetCurrentPage(), c.page);
        EXPECT_EQ(bed.host.exits, c.exits);
        EXPECT_EQ(bed.host.campaigns, c.campaigns);
        EXPECT_EQ(bed.TakeSounds(), c.page != kPageMainMenu ? Strings{"menu_forward"} : Strings{});
        EXPECT_NE(bed.menu.GetPage(c.page), nullptr);
    }

    MainMenuBed bed;
    bed.Button("ButtonReleased", "btnCreateGame");
    const MenuPage* firstRoom = bed.menu.GetPage(kPageGameRoom);
    bed.Frame();
    bed.Frame({InputAction::Back});
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    bed.Button("ButtonReleased", "btnCreateGame");
    EXPECT_NE(bed.menu.GetPage(kPageGameRoom), firstRoom) << "every visit makes a fresh room page";

    bed.menu.SwitchPage(kPageMainMenu);
    bed.Frame({InputAction::Back});
    EXPECT_EQ(bed.host.exits, 1) << "Escape ends the program at once";
}

// The player's name is shown literally, the title (translated) only when one
// is selected; the help line follows the pointer, and a clip the page does
// not know leaves it unchanged until the pointer rolls off.
TEST(FrontEndPages, MainMenuShowsTheNameTheSelectedTitleAndTheHelpLine)
{
    MainMenuBed bed;
    EXPECT_EQ(bed.movie->variables.at("txtPlayerID.text").GetWideString(), WString(u"$Ada"));
    EXPECT_EQ(bed.movie->variables.count("txtTitle.text"), 0u) << "no title selected";

    bed.profile.progress.SelectTitle(13);
    bed.menu.SwitchPage(kPageMainMenu);
    EXPECT_EQ(bed.movie->variables.at("txtTitle.text").GetString(), String("Title_Dictator"));

    bed.Button("ButtonRolledOver", "btnCredits");
    EXPECT_EQ(bed.HelpLine(), u"Desc_Credits");
    bed.Button("ButtonRolledOver", "frmSomethingElse");
    EXPECT_EQ(bed.HelpLine(), u"Desc_Credits");
    bed.Button("ButtonRolledOut", "frmSomethingElse");
    EXPECT_EQ(bed.HelpLine(), u"$");
}

// Entered while the profile saves, the main menu holds lobby joins until the
// save ends, even when the player does nothing; Escape still ends the
// program meanwhile.
TEST(FrontEndPages, MainMenuHoldsJoinsWhileTheProfileSaves)
{
    MainMenuBed bed;
    // The splash held joins while the progress loaded.
    EXPECT_EQ(bed.host.holds, (std::vector<bool>{true, false}));
    bed.host.holds.clear();
    bed.profile.saving = true;
    bed.menu.SwitchPage(kPageMainMenu);
    bed.Frame();
    EXPECT_EQ(bed.host.holds, (std::vector<bool>{true}));
    bed.profile.saving = false;
    bed.Frame();
    bed.Frame();
    EXPECT_EQ(bed.host.holds, (std::vector<bool>{true, false}));

    bed.profile.saving = true;
    bed.menu.SwitchPage(kPageMainMenu);
    bed.Frame({InputAction::Back});
    EXPECT_EQ(bed.host.exits, 1);
}

// Back from the credits and from my progress, by Escape and by the back
// prompt, with "menu_back"; my progress goes back to the pause page while a
// match runs (any way to the main menu ends a running match as leaving it
// does). A release that switches pages is not seen by the next page:
// the pause page, entered by the back prompt, would close on it.
TEST(FrontEndPages, BackLeadsToTheMainMenuOrThePausePageWithTheBackSound)
{
    struct Case
    {
        uint32_t page;
        bool inMatch, byButton;
        uint32_t target;
    };
    const Case cases[] = {
        {10, false, false, 1}, {10, false, true, 1}, {10, true, true, 1}, {4, false, false, 1},
        {4, false, true, 1},   {4, true, false, 13}, {4, true, true, 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.page << (c.inMatch ? " in a match" : "")
                                        << (c.byButton ? " by the prompt" : " by Escape"));
        MainMenuBed bed;
        RecordingMatch match;
        if (c.inMatch)
            bed.host.match = &match;
        bed.menu.SwitchPage(c.page);
        bed.Frame();
        if (c.byButton)
            bed.Button("ButtonReleased", "btnCircle");
        else
            bed.Frame({InputAction::Back});
        EXPECT_EQ(bed.menu.GetCurrentPage(), c.target);
        EXPECT_EQ(bed.TakeSounds(), Strings{"menu_back"});
        // Reaching the main menu with a match running ends the match.
        const bool leaves = c.inMatch && c.target == kPageMainMenu;
        EXPECT_EQ(match.log, leaves ? Strings{"leave"} : Strings{});
        bed.Frame();
        EXPECT_EQ(bed.menu.GetCurrentPage(), c.target);
    }
}

// Help lines of the progress and pause pages: a known button's key, the
// literal "NO_LABEL!" for any other clip, empty on roll-out; the credits
// only know their back prompt.
TEST(FrontEndPages, HelpLinesOfTheSmallMenus)
{
    struct Case
    {
        uint32_t page;
        const char* button;
        const char16_t* help;
    };
    const Case cases[] = {
        {4, "btnTrophyProgress", u"Desc_Trophies"},
        {4, "btnCircle", u"Desc_Back"},
        {4, "btnReturn", u"$NO_LABEL!"},
        {13, "btnLeave", u"Desc_PauseQuit"},
        {13, "btnReturn", u"Desc_Continue"},
        {13, "frmLargeCustomDialog", u"$NO_LABEL!"},
        {10, "btnCircle", u"Desc_Back"},
        {10, "btnCredits", u"<unchanged>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.button);
        MainMenuBed bed;
        bed.menu.SwitchPage(c.page);
        bed.movie->variables["frmInfoBar.txtInfoText.text"] = UiMovieValue(u"<unchanged>");
        bed.Button("ButtonRolledOver", c.button);
        EXPECT_EQ(bed.HelpLine(), c.help);
        bed.Button("ButtonRolledOut", c.button);
        EXPECT_EQ(bed.HelpLine(), u"$");
    }
}

namespace
{
// The pause page over a match, opened by an Escape press.
struct PauseBed : MainMenuBed
{
    explicit PauseBed(uint32_t gameMode = 0)
    {
        match.gameMode = gameMode;
        host.match = &match;
        input.pressed = {InputAction::Back, InputAction::Pause};
        menu.SwitchPage(13);
        menu.Update(0.0f); // the press that opened the page, seen in its first update
        input.pressed.clear();
        TakeSounds();
    }
    const PauseScreen& Page() { return *static_cast<const PauseScreen*>(menu.GetPage(13)); }
    RecordingMatch match;
};
} // namespace

// The pause page: the press that opened it does not close it, the next one
// does, giving the match its screen back with "menu_hide_pause_menu"; the
// return button does the same.
TEST(FrontEndPages, PausePageClosesOnTheNextEscapeOrItsReturnButton)
{
    for (const char* how : {"Escape", "the pause key", "btnReturn", "btnCircle"})
    {
        SCOPED_TRACE(how);
        PauseBed bed;
        EXPECT_TRUE(bed.menu.IsActive());
        EXPECT_TRUE(bed.match.log.empty()) << "the opening press";
        if (how[0] == 'E')
            bed.Frame({InputAction::Back});
        else if (how[0] == 't')
            bed.Frame({InputAction::Pause});
        else
            bed.Button("ButtonReleased", how);
        EXPECT_EQ(bed.match.log, Strings{"close"});
        EXPECT_FALSE(bed.menu.IsActive());
        EXPECT_EQ(bed.TakeSounds(), Strings{"menu_hide_pause_menu"});
    }
}

// Leaving the match asks first; while asked, Escape does nothing; "No"
// closes the question with "menu_select" and the page works again; "Yes"
// leaves the match, an online match after giving it its screen back.
TEST(FrontEndPages, PausePageLeavesTheMatchAfterItsQuestion)
{
    struct Case
    {
        uint32_t gameMode;
        Strings log;
    };
    const Case cases[] = {{0, {"leave"}}, {1, {"close", "leave"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gameMode);
        PauseBed bed(c.gameMode);
        bed.Button("ButtonReleased", "btnLeave");
        EXPECT_EQ(bed.Page().GetState(), PauseScreen::kConfirmingQuit);
        EXPECT_EQ(bed.movie->variables.at("frmLargeCustomDialog.txt.text").GetWideString(),
                  WString(u"Label_QuitGameAndReturn"));
        bed.TakeSounds();
        bed.Frame({InputAction::Back});
        bed.Button("ButtonReleased", "btnReturn");
        EXPECT_TRUE(bed.match.log.empty()) << "the question holds the page";

        bed.Button("ButtonReleased", "btnLeft");
        EXPECT_EQ(bed.Page().GetState(), PauseScreen::kNormal);
        EXPECT_FALSE(bed.movie->variables.at("frmLargeCustomDialog._visible").GetBool());
        EXPECT_EQ(bed.TakeSounds(), Strings{"menu_select"});

        bed.Button("ButtonReleased", "btnLeave");
        bed.TakeSounds();
        bed.Button("ButtonReleased", "btnRight");
        EXPECT_EQ(bed.match.log, c.log);
        EXPECT_EQ(bed.TakeSounds(), Strings{"menu_hide_pause_menu"});
    }
}

// The pause page's other buttons open the pages a match may show, and
// Escape on each leads back to the pause page with the match going on.
TEST(FrontEndPages, PausePageLeadsToProgressHelpAndSettings)
{
    struct Case
    {
        const char* button;
        uint32_t page;
    };
    const Case cases[] = {{"btnMyProgress", 4}, {"btnHowToPlay", 8}, {"btnSettings", 9}, {"btnUnknown", 13}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        PauseBed bed;
        bed.Button("ButtonReleased", c.button);
        EXPECT_EQ(bed.menu.GetCurrentPage(), c.page);
        EXPECT_TRUE(bed.match.log.empty());
        if (c.page == 13)
            continue;
        bed.Frame();
        bed.Frame({InputAction::Back});
        EXPECT_EQ(bed.menu.GetCurrentPage(), 13u);
        bed.Frame();
        EXPECT_EQ(bed.menu.GetCurrentPage(), 13u)
            << "the Escape that came back does not close the pause page";
        EXPECT_TRUE(bed.match.log.empty());
    }
}

// With the front end's pages every slot holds a page; the slots whose pages
// do not exist yet lead back to the main menu and leave no help line behind.
TEST(FrontEndPages, EverySlotHoldsAPageAndThePlaceholdersLeadBack)
{
    MainMenuBed bed;
    for (uint32_t slot = 0; slot < kMenuPageCount; ++slot)
        EXPECT_NE(bed.menu.GetPage(slot), nullptr) << slot;
    for (uint32_t slot : {2u, 3u, 7u, 9u, 11u, 12u, 14u, 20u})
    {
        SCOPED_TRACE(slot);
        bed.menu.SwitchPage(kPageMainMenu);
        bed.Button("ButtonRolledOver", "btnCredits");
        bed.menu.SwitchPage(slot);
        EXPECT_EQ(bed.HelpLine(), u"$");
        bed.Frame();
        bed.Frame({InputAction::Back});
        EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    }
}
