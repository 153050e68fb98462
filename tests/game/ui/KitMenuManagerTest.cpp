#include "game/ui/KitMenuManager.h"
#include "game/audio/AudioTestBed.h"
#include "game/audio/UiSounds.h"
#include "game/ui/MenuPage.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/InputAction.h"

#include "fakes/FakeInputController.h"
#include "fakes/RecordingMovieUiManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
void Settle(AudioTestBed& bed, double seconds = 0.0)
{
    bed.layer->FinishOpens();
    bed.Update(seconds);
}

// The 2D-bank waves of the sounds playing now, each then ended.
std::vector<int> TakeSounds(AudioTestBed& bed)
{
    Settle(bed);
    std::vector<int> waves;
    for (const auto channel : bed.LiveOf("sound_1d.bank"))
    {
        waves.push_back(bed.layer->IndexOf(channel));
        bed.layer->Finish(channel);
    }
    Settle(bed);
    return waves;
}

// A page that counts what it is told.
class CountingPage final : public MenuPage
{
public:
    void Enter() override { ++enters; }
    void Leave() override { ++leaves; }
    void Update() override { ++updates; }
    int enters = 0;
    int leaves = 0;
    int updates = 0;
};

class CountingButtons final : public MenuButtonListener
{
public:
    void OnMenuButtonReleased(const String& name) override { names.push_back(name.CStr()); }
    std::vector<std::string> names;
};

struct MenuBed
{
    MenuBed()
    {
        menu.LoadMovie();
        movie = ui.movies.at(0);
    }
    AudioTestBed audio;
    RecordingMovieUiManager ui;
    FakeInputController input;
    KitMenuManager menu{ui, input, nullptr};
    RecordingUiMovie* movie = nullptr;
};

bool Called(const RecordingUiMovie& movie, const std::string& call)
{
    return std::find(movie.calls.begin(), movie.calls.end(), call) != movie.calls.end();
}
} // namespace

TEST(KitMenuManager, LoadsTheMenuMovieAndPicksTheWideLayoutAboveOnePointFour)
{
    MenuBed bed;
    EXPECT_EQ(bed.ui.names, std::vector<std::string>{"menu\\menu"});
    EXPECT_TRUE(bed.menu.IsMovieLoaded());
    EXPECT_STREQ(LayoutSuffix(*bed.movie), "43") << "no device: 4:3";

    struct Case
    {
        uint32_t width, height;
        bool wide;
    };
    const Case cases[] = {{1680, 1050, true}, {1920, 1080, true},  {1280, 1024, false},
                          {1024, 768, false}, {1400, 1000, false}, {1401, 1000, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsWidescreen(c.width, c.height), c.wide) << c.width << "x" << c.height;
}

// Until the front end is built, every slot but the game room holds a
// placeholder: the first shows the "Empty" frame with its name in the large
// dialog; Back in the frame it opened is ignored, Back later goes to the main
// menu with "menu_back", and the main menu's dialog names it.
TEST(KitMenuManager, PlaceholderPagesNameThemselvesAndGoBackToTheMainMenu)
{
    MenuBed bed;
    bed.audio.Add1D("menu_back", {1});
    bed.audio.Add1D("menu_forward", {2});
    bed.audio.Index();
    bed.input.pressed = {InputAction::Back};
    bed.menu.CreatePages();
    bed.menu.Activate();
    EXPECT_EQ(bed.menu.GetCurrentPage(), 0u);
    EXPECT_TRUE(Called(*bed.movie, "_root.gotoAndStop(Empty)"));
    EXPECT_EQ(bed.movie->variables.at("frmLargeCustomDialog.txt.text").GetWideString(),
              WString(u"$SplashScreen"));
    EXPECT_EQ(TakeSounds(bed.audio), std::vector<int>{2}) << "the switch to page 0 came with Back held";
    for (uint32_t slot = 0; slot < kMenuPageCount; ++slot)
        EXPECT_EQ(bed.menu.GetPage(slot) == nullptr, slot == kPageGameRoom) << slot;

    bed.menu.Update(0.1f);
    EXPECT_EQ(bed.menu.GetCurrentPage(), 0u) << "Back of the entering frame";
    bed.menu.Update(0.1f);
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    EXPECT_EQ(bed.movie->variables.at("frmLargeCustomDialog.txt.text").GetWideString(),
              WString(u"$MainMenuScreen"));
    EXPECT_EQ(TakeSounds(bed.audio), std::vector<int>{1});

    // Slots past 21 are refused; a switch to the empty game-room slot leaves
    // the page current.
    CountingPage* page = new CountingPage();
    bed.menu.RegisterPage(22, SharedPtr<MenuPage>(page));
    bed.menu.SwitchPage(40);
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
    bed.menu.SwitchPage(kPageGameRoom);
    EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
}

// Which switches sound, and which sound: a click gives the next switch sound,
// reset to "menu_forward" after every switch; a switch by code is silent; the
// continue popup (18) sounds only with Back.
TEST(KitMenuManager, PageSwitchesSoundOnlyForTheClickOrBackThatMadeThem)
{
    MenuBed bed;
    bed.audio.Add1D("menu_back", {1});
    bed.audio.Add1D("menu_forward", {2});
    bed.audio.Index();
    bed.menu.CreatePages();
    TakeSounds(bed.audio);

    struct Case
    {
        const char* what;
        uint32_t page;
        bool click, back, soundBack;
        std::vector<int> heard;
    };
    const Case cases[] = {
        {"click", 4, true, false, false, {2}},
        {"click after SetSwitchSound(0)", 5, true, false, true, {1}},
        {"the next click", 6, true, false, false, {2}},
        {"by code", 7, false, false, false, {}},
        {"popup by click", 18, true, false, false, {}},
        {"popup by Back", 18, false, true, false, {2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        bed.input.released.clear();
        bed.input.pressed.clear();
        if (c.click)
            bed.input.released.insert(InputAction::MouseLeft);
        if (c.back)
            bed.input.pressed.insert(InputAction::Back);
        if (c.soundBack)
            bed.menu.SetSwitchSound(0);
        bed.menu.SwitchPage(c.page);
        EXPECT_EQ(bed.menu.GetCurrentPage(), c.page);
        EXPECT_EQ(TakeSounds(bed.audio), c.heard);
    }
}

// While inactive nothing runs: no page update, no advance, no drawing. The
// cursor icon in use before activation comes back, and released buttons
// reach the match's listeners inside the advance.
TEST(KitMenuManager, RunsOnlyWhileActiveAndRestoresTheCursorIcon)
{
    MenuBed bed;
    bed.menu.CreatePages();
    CountingPage* page = new CountingPage();
    bed.menu.RegisterPage(kPageGameRoom, SharedPtr<MenuPage>(page));
    bed.menu.SwitchPage(kPageGameRoom);
    EXPECT_EQ(page->enters, 1);

    bed.menu.Update(0.5f);
    bed.menu.Render(nullptr, nullptr);
    EXPECT_EQ(page->updates, 0);
    EXPECT_EQ(bed.movie->advancedSeconds, 0.0f);
    EXPECT_EQ(bed.movie->displays, 0);

    bed.input.cursorIcon = 3;
    bed.menu.Activate();
    EXPECT_EQ(bed.input.cursorIcon, 0u);
    const SharedPtr<CountingButtons> buttons(new CountingButtons());
    bed.menu.ConnectButtonReleased(buttons);
    bed.movie->QueueCommand("ButtonReleased", "btnRight");
    bed.menu.Update(0.5f);
    bed.menu.Render(nullptr, nullptr);
    EXPECT_EQ(page->updates, 1);
    EXPECT_EQ(bed.movie->advancedSeconds, 0.5f);
    EXPECT_EQ(bed.movie->displays, 1);
    EXPECT_EQ(buttons->names, std::vector<std::string>{"btnRight"});
    bed.menu.Deactivate();
    EXPECT_EQ(bed.input.cursorIcon, 3u);
}

TEST(KitMenuManager, ButtonHighlightsGoToTheirSevenFrames)
{
    MenuBed bed;
    const char* frames[] = {"NotSetNotHighlighted",    "NotSetHighlighted",         "SetNotHighlighted",
                            "SetHighlighted",          "UnavailableNotHighlighted", "UnavailableHighlighted",
                            "UnavailableNotSelectable"};
    for (uint32_t state = 0; state < 8; ++state)
    {
        bed.movie->calls.clear();
        bed.menu.SetButtonHighlight(String("frmOptions.btnPlay"), state);
        if (state < 7)
            EXPECT_EQ(bed.movie->calls,
                      std::vector<std::string>{std::string("_root.frmOptions.btnPlay.gotoAndStop(") +
                                               frames[state] + ")"});
        else
            EXPECT_TRUE(bed.movie->calls.empty());
    }
}

// The menu music: the looping menu track, also when the configuration came
// after the first request, faded out on a stop; menu sounds play under Menu.
TEST(KitMenuManager, PlaysTheLoopingMenuMusicAndTheMenuSounds)
{
    MenuBed bed;
    AudioTestBed& audio = bed.audio;
    KitMenuManager& menu = bed.menu;
    menu.PlayMusic(); // no configuration yet: nothing plays
    Settle(audio);
    EXPECT_TRUE(audio.LiveOf("music.bank").empty());

    audio.AddMusic("music_a.wav", 1);
    audio.AddMusic("menu_theme.wav", 20);
    menu.PlayMusic();
    Settle(audio);
    const auto live = audio.LiveOf("music.bank");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(audio.layer->IndexOf(live[0]), 20);
    EXPECT_TRUE(audio.layer->channels.at(live[0]).mode.loop);

    menu.Activate();
    menu.StopMusic(1.0f);
    for (int frame = 0; frame < 10; ++frame)
    {
        Settle(audio, 0.1);
        menu.Update(0.1f);
    }
    EXPECT_TRUE(audio.LiveOf("music.bank").empty()) << "faded out";

    audio.Add1D(GetMenuSoundName(3), {7});
    audio.Index();
    menu.PlayMenuSound(3);
    Settle(audio);
    const auto sounds = audio.layer->Live();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(audio.layer->IndexOf(sounds[0]), 7);
    const auto& group = audio.layer->groups.at(audio.layer->channels.at(sounds[0]).group);
    EXPECT_EQ(audio.layer->GroupName(group.parent), "Menu");
}
