/*
 * Tests the title progress and trophy progress pages of the menu. A ProgressBed starts the front
 * end on the My Progress page, then opens a page and records the movie calls, sounds and help line
 * that follow. The tests cover the name helpers, the button states shown on entering a page,
 * rollover descriptions, releases and leaving by Back, and the trophy text read from the string
 * tables.
 */
#include "FrontEndBed.h"

#include "fakes/StringTableBed.h"
#include "game/frontend/TitleProgressScreen.h"
#include "game/frontend/TrophyProgressScreen.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/input/InputAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Page numbers as passed to SwitchPage; Back from either progress page returns to kPageMyProgress.
constexpr uint32_t kPageMyProgress = 4;
constexpr uint32_t kPageTitleProgress = 5;
constexpr uint32_t kPageTrophyProgress = 6;

using Strings = std::vector<std::string>;

struct ProgressBed : FrontEndBed
{
    ProgressBed()
    {
        Start();
        // The info bar text starts as "$", which is what HelpLine reports when no description has
        // been written (see the checks after rolling out and with no title selected).
        movie->variables["frmInfoBar.txtInfoText.text"] = UiMovieValue("$");
        menu.SwitchPage(kPageMyProgress);
    }

    void Open(uint32_t page)
    {
        // Moves callMark to the end of the recorded movie calls before switching, so calls made
        // before the page switch are excluded. Draining the sounds afterwards leaves later
        // TakeSounds checks with only what button presses and frames play.
        callMark = movie->calls.size();
        menu.SwitchPage(page);
        TakeSounds();
    }
};

bool Has(const Strings& calls, const std::string& call)
{
    // Linear search for an exact call string.
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

size_t CountEnding(const Strings& calls, const std::string& tail)
{
    // Counts calls whose suffix equals tail; the size check comes first so the compare position
    // never underflows on a shorter call, e.g. ".gotoAndStop(Set)" matches
    // "btnCaptain.gotoAndStop(Set)".
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                             [&](const std::string& call) {
                                                 return call.size() >= tail.size() &&
                                                        call.compare(call.size() - tail.size(), tail.size(),
                                                                     tail) == 0;
                                             }));
}
} // namespace

TEST(TitleProgressScreen, ButtonNamesFollowTheTitlesAndOthersMatchNone)
{
    // 24 is the last title, btnVeteran, so 26 is what any non-title name maps to: wrong case
    // ("btnveteran"), a missing "btn" prefix, or another button.
    const std::pair<const char*, int32_t> cases[] = {
        {"btnGeneral", 0},  {"btnPrivate", 7}, {"btnDictator", 13}, {"btnVeteran", 24},
        {"btnveteran", 26}, {"General", 26},   {"btnCircle", 26},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(TitleButtonIndex(String(name)), title) << name;
}

// Enter shows each title locked, unlocked or selected with the selected
// title's description; releases move "Set" between unlocked titles with the
// set sound, and a locked title or a stray name changes nothing.
TEST(TitleProgressScreen, SetMovesBetweenUnlockedTitles)
{
    // Titles 0, 3 and 21 are unlocked and 3 (Captain) is selected, so 22 of the 25 titles (0 to
    // 24) show Unavailable.
    ProgressBed bed;
    for (int32_t title : {0, 3, 21})
        bed.profile.progress.UnlockTitle(title);
    bed.profile.progress.SelectTitle(3);
    bed.Open(kPageTitleProgress);
    Strings calls = bed.TakeCalls();
    for (const char* call : {"frmInfoBar.gotoAndStop(MultiLine43)", "_root.gotoAndStop(TitleProgress)",
                             "btnGeneral.gotoAndStop(NotSet)", "btnColonel.gotoAndStop(Unavailable)",
                             "btnCaptain.gotoAndStop(Set)", "btnRecruit.gotoAndStop(NotSet)",
                             "set frmInfoBar.btnCircle._visible=true"})
        EXPECT_TRUE(Has(calls, call)) << call;
    EXPECT_EQ(CountEnding(calls, ".gotoAndStop(Unavailable)"), 22u);
    // The help line opens on the selected title's description.
    EXPECT_EQ(bed.HelpLine(), u"$Desc_Captain");

    bed.Button("ButtonRolledOver", "btnColonel"); // locked titles explain themselves too
    EXPECT_EQ(bed.HelpLine(), u"$Desc_Colonel");
    bed.Button("ButtonRolledOver", "btnCircle");
    // The back button's description carries no "$" prefix; rolling out restores the bare "$".
    EXPECT_EQ(bed.HelpLine(), u"Desc_Back");
    bed.Button("ButtonRolledOut", "btnCircle");
    EXPECT_EQ(bed.HelpLine(), u"$");

    bed.TakeCalls();
    bed.Button("ButtonReleased", "btnGeneral");
    // Releasing an unlocked title emits exactly two calls, the old selection to NotSet and the new
    // one to Set, and stores the selection in the profile.
    EXPECT_EQ(bed.TakeCalls(), (Strings{"btnCaptain.gotoAndStop(NotSet)", "btnGeneral.gotoAndStop(Set)"}));
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_set_option"});
    EXPECT_EQ(bed.profile.progress.GetSelectedTitle(), 0);

    // A locked title plays menu_cannot, while an unknown name plays nothing and makes no calls;
    // neither changes the selection or the page.
    bed.Button("ButtonReleased", "btnColonel");
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_cannot"});
    bed.Button("ButtonReleased", "btnNowhere");
    EXPECT_TRUE(bed.TakeSounds().empty());
    EXPECT_TRUE(bed.TakeCalls().empty());
    EXPECT_EQ(bed.profile.progress.GetSelectedTitle(), 0);
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageTitleProgress);
}

TEST(TitleProgressScreen, WithoutATitleNothingIsSetAndBackRestoresTheInfoBar)
{
    // Each run uses a fresh bed, one leaving by the circle button and one by the Back input
    // action.
    for (bool byCircle : {false, true})
    {
        ProgressBed bed;
        // Title 5 is unlocked but never selected, so no button shows Set and the help line stays
        // "$".
        bed.profile.progress.UnlockTitle(5);
        bed.Open(kPageTitleProgress);
        const Strings calls = bed.TakeCalls();
        EXPECT_EQ(CountEnding(calls, ".gotoAndStop(Set)"), 0u);
        EXPECT_EQ(bed.HelpLine(), u"$");
        if (byCircle)
            bed.Button("ButtonReleased", "btnCircle");
        else
            bed.Frame({InputAction::Back});
        EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMyProgress);
        EXPECT_EQ(bed.TakeSounds(), Strings{"menu_back"});
        // Leaving the page puts the info bar back to SingleLine43, undoing the MultiLine43 set on
        // entering.
        EXPECT_TRUE(Has(bed.TakeCalls(), "frmInfoBar.gotoAndStop(SingleLine43)"));
    }
}

TEST(TrophyProgressScreen, NamesCarryTwoDigits)
{
    // Ids are zero-padded to two digits: 7 gives "07", 12 gives "12".
    const std::pair<int32_t, const char*> cases[] = {
        {0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {12, "12"},
    };
    for (const auto& [id, digits] : cases)
    {
        EXPECT_EQ(std::string(AchievementButtonName(id).CStr()), std::string("btnAchievement") + digits);
        EXPECT_EQ(std::string(AchievementIconName(id).CStr()), std::string("iconAchievement") + digits);
    }
}

// Unlocked trophies show "Set" and their own icon frame, locked ones
// "Unavailable" and the lock frame 14; titles are keys except the snow
// trophy's literal text.
TEST(TrophyProgressScreen, EnterShowsUnlockStatesIconsAndTitles)
{
    ProgressBed bed;
    // Trophies 3 and 12 are unlocked, so 11 of the 13 trophies (0 to 12) show lock frame 14; here
    // the unlocked icons stop at id + 1, i.e. frames 4 and 13.
    bed.profile.achievements = {3, 12};
    bed.Open(kPageTrophyProgress);
    const Strings calls = bed.TakeCalls();
    for (const char* call : {"frmInfoBar.gotoAndStop(MultiLine43)", "_root.gotoAndStop(TrophyProgress)",
                             "btnAchievement00.gotoAndStop(Unavailable)", "iconAchievement00.gotoAndStop(14)",
                             "btnAchievement03.gotoAndStop(Set)", "iconAchievement03.gotoAndStop(4)",
                             "btnAchievement12.gotoAndStop(Set)", "iconAchievement12.gotoAndStop(13)",
                             "set btnAchievement00.txt.text=Button_ManualOverrideTrophy",
                             "set btnAchievement11.txt.text=Button_GotItCoveredTrophy",
                             "set btnAchievement12.txt.text=$A Walk Through the Winter Wonderland"})
        EXPECT_TRUE(Has(calls, call)) << call;
    EXPECT_EQ(CountEnding(calls, ".gotoAndStop(14)"), 11u);
    // On entering, the help line shows trophy 0's description even though that trophy is locked.
    EXPECT_EQ(bed.HelpLine(), u"Desc_ManualOverrideTrophy");

    bed.Button("ButtonRolledOver", "btnAchievement08");
    EXPECT_EQ(bed.HelpLine(), u"Desc_LostInTheWaveTrophy");
    // Rolling off or onto something else keeps the last description.
    bed.Button("ButtonRolledOut", "btnAchievement08");
    bed.Button("ButtonRolledOver", "iconAchievement02");
    EXPECT_EQ(bed.HelpLine(), u"Desc_LostInTheWaveTrophy");
    bed.Button("ButtonRolledOver", "btnAchievement12");
    // Trophy 12's description is literal text prefixed with "$", unlike the key-based ones.
    EXPECT_EQ(bed.HelpLine(), u"$Win a match in a snow map in either the campaign or in battle mode");

    // Releasing a trophy, even an unlocked one, plays menu_cannot and stays on the page.
    bed.Button("ButtonReleased", "btnAchievement03");
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_cannot"});
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageTrophyProgress);
    bed.Frame({InputAction::Back});
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMyProgress);
    EXPECT_EQ(bed.TakeSounds(), Strings{"menu_back"});
}

TEST(TrophyProgressScreen, SnowTextsFollowTheLanguage)
{
    // Languages 2, 3 and 4 give French, German and Spanish texts; 1 and the values outside 1 to 4
    // (0 and 7) give English.
    const std::pair<int32_t, std::u16string> cases[] = {
        {2, u"$Dans les cimes enneigées"},
        {3, u"$Spaziergang im Wintermärchen"},
        {4, u"$Paseo por paisaje invernal"},
        {1, u"$A Walk Through the Winter Wonderland"},
        {0, u"$A Walk Through the Winter Wonderland"},
        {7, u"$A Walk Through the Winter Wonderland"},
    };
    for (const auto& [language, title] : cases)
    {
        const WString text = SnowAchievementTitle(language);
        EXPECT_EQ(std::u16string(text.CStr(), text.Size()), title) << language;
        const WString description = SnowAchievementDescription(language);
        // Every snow description, like the title, begins with "$".
        EXPECT_EQ(description.CStr()[0], u'$') << language;
    }
    EXPECT_EQ(SnowAchievementDescription(3), WString(u"$Gewinne entweder im Feldzug- oder im Kampfmodus ein "
                                                     u"Spiel in einer Schnee-Karte"));
}

TEST(TrophyProgressScreen, TrophyTextIsTheTitleThePageShows)
{
    StringTableBed bed;
    // Three tables are registered and only Text2 holds entries, so every lookup below must find
    // its key there.
    bed.AddTable("Am-En-General, Onscreen Text1", {});
    bed.AddTable("Am-En-General, Onscreen Text2", {{"Button_ManualOverrideTrophy", u"Manual Override"},
                                                   {"Button_WithCannonTrophy", u"Kanon\u00e9"}});
    bed.AddTable("Am-En-General, Onscreen Text3", {});
    // Without a language function the tables read English.
    const LanguageTextTables tables(FindLanguageTables(bed.group.Get()), nullptr);
    EXPECT_STREQ(GetTrophyText(tables, 0).CStr(), "Manual Override");
    // Id 6 reads Button_WithCannonTrophy; its U+00E9 comes back as the single byte 0xE9.
    EXPECT_STREQ(GetTrophyText(tables, 6).CStr(), "Kanon\xe9") << "narrowed to 8 bits";
    EXPECT_STREQ(GetTrophyText(tables, 1).CStr(), "") << "a label the tables lack";
    // The snow trophy's text is its English title without the "$" prefix the page shows.
    EXPECT_STREQ(GetTrophyText(tables, 12).CStr(), "A Walk Through the Winter Wonderland");
}
