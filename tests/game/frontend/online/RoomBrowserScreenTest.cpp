// The room browser over a recording menu movie with the authored levels:
// its filter popups, joining the queue with the filter and what it says when
// the player is queued already or online play is missing.

#include "OnlinePagesBed.h"

#include "game/frontend/online/RoomBrowserScreen.h"
#include "game/match/rules/LevelMapProperties.h"
#include "game/match/rules/LevelTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

// The page number the main menu's "Join game" switches to; every check of the current page and
// each GetPage lookup for the browser uses it.
constexpr uint32_t kPageRoomBrowser = 3;

// Each test starts on a freshly entered browser, with the sounds and calls of getting there
// already drained, so a test sees only what its own releases cause.
class RoomBrowserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before Open runs if the package's level tables fail to
        // load, so no test runs against a menu without levels.
        ASSERT_TRUE(bed.StartAtMainMenu());
        Open();
    }

    // The main menu's "Join game" makes a new browser and enters it.
    void Open()
    {
        bed.Release("btnJoinGame");
        // The pointer is fetched again after each release of "Join game" because that release
        // makes a new browser; a pointer kept from an earlier visit would refer to the old page.
        browser = static_cast<RoomBrowserScreen*>(bed.menu.GetPage(kPageRoomBrowser));
        // Draining sounds and calls here keeps the entering sound and the page's setup calls out
        // of the first check a test makes.
        bed.TakeSounds();
        bed.TakeCalls();
    }

    // Returns only the sounds of this one release, with its calls discarded; an empty result is
    // how the tests show that a release did nothing.
    Strings Release(const char* name)
    {
        bed.Release(name);
        bed.TakeCalls();
        return bed.TakeSounds();
    }

    std::string Popups() const { return bed.ClipFrame("frmRoomBrowserPopups"); }
    std::string FilterText(const char* button) const
    {
        return bed.Variable(std::string(button) + ".txt.text");
    }

    OnlinePagesBed bed;
    RoomBrowserScreen* browser = nullptr;
};
} // namespace

TEST_F(RoomBrowserTest, AFreshBrowserShowsTheDefaultFilterAndNoRooms)
{
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageRoomBrowser);
    EXPECT_EQ(FilterText("btnGameType"), "Button_Friendly");
    EXPECT_EQ(FilterText("btnPlayerAmount"), "Button_AnyPlayerAmount");
    EXPECT_EQ(FilterText("btnMap"), "Button_AnyMap");
    EXPECT_EQ(FilterText("btnCharacter"), "Button_AnyCharacter");
    // With any player count the map filter's clip sits on "Unavailable", which is why the map
    // release further down opens nothing.
    EXPECT_EQ(bed.ClipFrame("btnMap"), "Unavailable");
    EXPECT_EQ(bed.Variable("txtRoomNumber.text"), "$0 / 0");
    EXPECT_EQ(bed.Variable("frmInfoBar.btnStart.txt.text"), "Button_JoinQueue");
    EXPECT_EQ(Popups(), "NoDialog");

    // The arrows have no rooms to step through; a map without a size does
    // not open.
    EXPECT_TRUE(Release("btnNextRoom").empty());
    EXPECT_TRUE(Release("btnPreviousRoom").empty());
    EXPECT_TRUE(Release("btnMap").empty());
    EXPECT_EQ(browser->GetOpenPopup(), RoomBrowserScreen::kNoPopup);
    EXPECT_EQ(bed.Variable("txtRoomNumber.text"), "$0 / 0");

    // A ranked choice does not outlive the visit: the next one starts afresh.
    Release("btnGameType");
    // Ranked stores gameType 1 and friendly stores 0; the reopened browser shows friendly again
    // because Open builds a new page.
    Release("btnRanked");
    EXPECT_EQ(browser->GetFilter()->gameType, 1);
    bed.Escape();
    Open();
    EXPECT_EQ(browser->GetFilter()->gameType, 0);
    EXPECT_EQ(FilterText("btnGameType"), "Button_Friendly");
}

TEST_F(RoomBrowserTest, APlayerCountOpensTheMapsOfItsSize)
{
    EXPECT_TRUE(Release("btnPlayerAmount").empty());
    EXPECT_EQ(Popups(), "PlayerAmountDialog");
    EXPECT_EQ(bed.ClipFrame("frmRoomBrowserPopups.popupPlayerAmount.btnAny"), "Set");
    // Choosing three plays the set-option sound, closes the popup and makes the map filter
    // available, its clip moving to "NotSet".
    EXPECT_EQ(Release("btnThree"), Strings{"menu_set_option"});
    EXPECT_EQ(Popups(), "NoDialog");
    EXPECT_EQ(FilterText("btnPlayerAmount"), "$3");
    EXPECT_TRUE(browser->IsMapFilterAvailable());
    EXPECT_EQ(bed.ClipFrame("btnMap"), "NotSet");

    // The map popup holds the three-player maps, every cell open.
    EXPECT_EQ(Release("btnMap"), Strings{"menu_select"});
    EXPECT_EQ(Popups(), "MapDialog");
    EXPECT_EQ(bed.ClipFrame("frmRoomBrowserPopups.popupMap.frmMapInfo"), "3PlayerMaps");
    EXPECT_EQ(bed.ClipFrame("frmRoomBrowserPopups.popupMap.btnAny"), "Set");
    EXPECT_EQ(bed.ClipFrame("frmRoomBrowserPopups.popupMap.frmMapInfo.map21"), "NotSet");
    // The info bar's prompts are no choice of the popup: it stays open.
    EXPECT_TRUE(Release("btnStart").empty());
    EXPECT_EQ(browser->GetOpenPopup(), RoomBrowserScreen::kMapPopup);
    EXPECT_TRUE(bed.session.filters.empty());

    EXPECT_EQ(Release("map21"), Strings{"menu_set_option"});
    EXPECT_EQ(browser->GetFilter()->map, 6);
    // The map21 cell stores map index 6, and its short label comes from the level table at
    // MapCount() + 6, so the expected text follows the authored table rather than a fixed name.
    const std::string name = GetLevelsInfo()[MapCount() + 6]->GetName().CStr();
    EXPECT_EQ(FilterText("btnMap"), "Level_" + name + "_Short");

    // Another size forgets the map; "any" makes the map filter unavailable.
    Release("btnPlayerAmount");
    Release("btnTwo");
    EXPECT_EQ(browser->GetFilter()->map, -1);
    EXPECT_EQ(FilterText("btnMap"), "Button_AnyMap");
    Release("btnPlayerAmount");
    Release("btnAny");
    EXPECT_FALSE(browser->IsMapFilterAvailable());
    EXPECT_EQ(bed.ClipFrame("btnMap"), "Unavailable");
    EXPECT_EQ(browser->GetFilter()->map, -1);
}

TEST_F(RoomBrowserTest, ChoosingTheCurrentValueOnlyClosesThePopup)
{
    Release("btnGameType");
    EXPECT_EQ(bed.ClipFrame("frmRoomBrowserPopups.popupGametype.btnFriendly"), "Set");
    // The bed's own Release is called here so the calls stay recorded; the check below shows that
    // the unchanged value sets no text and plays no sound.
    bed.Release("btnFriendly");
    const Strings calls = bed.TakeCalls();
    EXPECT_TRUE(bed.TakeSounds().empty());
    EXPECT_FALSE(OnlinePagesBed::Has(calls, "set btnGameType.txt.text=Button_Friendly"));
    EXPECT_EQ(Popups(), "NoDialog");

    // A character choice names its faction; the popup's backdrop closes it.
    Release("btnCharacter");
    EXPECT_EQ(bed.ClipFrame("frmRoomBrowserPopups.popupCharacter.btnAny"), "Set");
    // The character4 cell stores faction 2, which is labelled as the Pirates.
    EXPECT_EQ(Release("character4"), Strings{"menu_set_option"});
    EXPECT_EQ(browser->GetFilter()->faction, 2);
    EXPECT_EQ(FilterText("btnCharacter"), "Label_Pirates");
    Release("btnCharacter");
    EXPECT_EQ(bed.ClipFrame("frmRoomBrowserPopups.popupCharacter.frmCharacter.character4"), "Set");
    // Releasing the popup clip itself, its backdrop, closes the popup with the select sound and
    // keeps the chosen faction.
    EXPECT_EQ(Release("frmRoomBrowserPopups"), Strings{"menu_select"});
    EXPECT_EQ(Popups(), "NoDialog");
    EXPECT_EQ(browser->GetFilter()->faction, 2);
}

TEST_F(RoomBrowserTest, EscapeClosesAPopupBeforeItLeaves)
{
    Release("btnGameType");
    // The first Escape only closes the open popup; the second leaves for the main menu, and
    // nothing is queued on either.
    bed.Escape();
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_select"});
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageRoomBrowser);
    EXPECT_EQ(browser->GetOpenPopup(), RoomBrowserScreen::kNoPopup);
    bed.Escape();
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_back"});
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    EXPECT_TRUE(bed.session.filters.empty());
}

TEST_F(RoomBrowserTest, StartQueuesWithTheFilterAndReturnsToTheMainMenu)
{
    Release("btnGameType");
    Release("btnRanked");
    Release("btnPlayerAmount");
    Release("btnTwo");
    Release("btnStart");
    ASSERT_EQ(bed.session.filters.size(), 1u);
    const RoomSearchFilter& queued = bed.session.filters[0];
    EXPECT_EQ(queued.gameType, 1);
    // The two-player choice is stored as playerAmount 1, while three is stored as 2 in the next
    // test, so the queued value is one less than the count on the button.
    EXPECT_EQ(queued.playerAmount, 1);
    EXPECT_EQ(queued.map, -1);
    EXPECT_EQ(queued.faction, -1);
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    // Once the browser is left its filter is gone, and GetFilter returns null.
    EXPECT_EQ(browser->GetFilter(), nullptr);
}

// F1, the key on the Start prompt, queues as a click on the prompt does.
TEST_F(RoomBrowserTest, TheStartPromptsKeyQueuesToo)
{
    Release("btnPlayerAmount");
    Release("btnThree");

    // The hotkey arrives as input in a frame rather than as a button release, and it reaches the
    // same queueing path as a release of btnStart.
    bed.Frame({InputAction::BuildHotkey1});
    ASSERT_EQ(bed.session.filters.size(), 1u);
    EXPECT_EQ(bed.session.filters[0].playerAmount, 2);
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
}

// Queued already: the player is asked first; Cancel keeps the filters and
// the queue, Continue queues anew with this page's filter.
TEST_F(RoomBrowserTest, StartWhileQueuedAsksFirst)
{
    bed.session.active = true;
    Release("btnCharacter");
    Release("character1");
    EXPECT_EQ(Release("btnStart"), Strings{"menu_select"});
    EXPECT_TRUE(bed.DialogShown());
    EXPECT_EQ(bed.DialogText(), "Label_CancelQueueConfirmationQuestion");
    EXPECT_EQ(browser->GetState(), RoomBrowserScreen::kConfirmQueueRestart);
    // While the question is up, Escape keeps the page open and the filter buttons open no popup.
    bed.Escape();
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageRoomBrowser);
    Release("btnGameType");
    EXPECT_EQ(browser->GetOpenPopup(), RoomBrowserScreen::kNoPopup);

    // Cancel (btnLeft) hides the dialog, goes back to browsing and keeps both the old queue and
    // the page's faction choice; nothing new is queued.
    Release("btnLeft");
    EXPECT_FALSE(bed.DialogShown());
    EXPECT_EQ(browser->GetState(), RoomBrowserScreen::kBrowsing);
    EXPECT_EQ(browser->GetFilter()->faction, 1);
    EXPECT_TRUE(bed.session.filters.empty());

    Release("btnStart");
    // Continue (btnRight) queues the page's filter, faction 1 included, and returns to the main
    // menu.
    Release("btnRight");
    ASSERT_EQ(bed.session.filters.size(), 1u);
    EXPECT_EQ(bed.session.filters[0].faction, 1);
    EXPECT_FALSE(bed.DialogShown());
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
}

TEST_F(RoomBrowserTest, WithoutOnlinePlayStartSaysSoAndStays)
{
    // Without a queue session, Start shows the online-play message instead of queueing, and
    // dismissing it leaves the browser and its filter in place.
    bed.host.session = nullptr;
    Release("btnStart");
    EXPECT_TRUE(bed.DialogShown());
    EXPECT_EQ(bed.DialogText(), "Desc_OnlinePlayer");
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageRoomBrowser);
    Release("btnRight");
    EXPECT_FALSE(bed.DialogShown());
    EXPECT_EQ(browser->GetState(), RoomBrowserScreen::kBrowsing);
    ASSERT_NE(browser->GetFilter(), nullptr);
}

TEST_F(RoomBrowserTest, HelpLines)
{
    struct Case
    {
        const char* popupButton; // opened first, or null
        const char* name;
        std::u16string help;
    };
    // Cases with a popup button open that popup first, so their names are rolled over inside it.
    const Case cases[] = {
        {nullptr, "btnGameType", u"Desc_FilterMatchType"},
        {nullptr, "btnStart", u"Desc_JoinGame"},
        {nullptr, "btnCircle", u"Desc_Back"},
        {nullptr, "btnSquare", u"Desc_RefreshJoinBattle"},
        {"btnPlayerAmount", "btnAny", u"Desc_AnyPlayerAmount"},
        {"btnPlayerAmount", "btnFour", u"Desc_4PlayerFilter"},
        {"btnCharacter", "btnAny", u"Desc_AnyCharacter"},
        {"btnCharacter", "character2", u"Desc_PlayFreemen"},
    };
    for (const Case& test : cases)
    {
        if (test.popupButton != nullptr)
            Release(test.popupButton);
        bed.Button("ButtonRolledOver", test.name);
        EXPECT_EQ(bed.HelpLine(), test.help) << test.name;
        // An unknown name leaves the line alone; rolling off empties it.
        bed.Button("ButtonRolledOver", "btnElsewhere");
        EXPECT_EQ(bed.HelpLine(), test.help) << test.name;
        bed.Button("ButtonRolledOut", test.name);
        EXPECT_EQ(bed.HelpLine(), u"$");
        if (test.popupButton != nullptr)
            Release("frmRoomBrowserPopups");
    }
}
