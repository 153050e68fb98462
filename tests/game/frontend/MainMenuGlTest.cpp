// The main menu drawn by the UI kit on an offscreen OpenGL device: its nine
// buttons down the left, the player's name and title on the card at the
// right, and a rolled-over button's help line in the info bar. The image
// lands in the build folder.

#include "FrontEndBed.h"
#include "MenuGlBed.h"

#include "fakes/StringTableBed.h"
#include "game/ui/KitUiManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The device is half the stage's size, so one pixel covers two stage units.
constexpr uint32_t kWidth = kMenuGlWidth;
constexpr uint32_t kHeight = kMenuGlHeight;

// Language callback handed to the UI kit; it always reports language id 1.
int English()
{
    return 1;
}

using MainMenuGlTest = MenuGlTest;
using Image = MenuGlImage;
} // namespace

TEST_F(MainMenuGlTest, DrawsTheButtonsTheNameAndTheTitleAndTheHelpLine)
{
    StringTableBed texts;
    // Holds only the keys the main menu and the player card read.
    texts.AddTable("Am-En-General, Onscreen Text1",
                   {{"Button_Campaign", u"Campaign"},
                    {"Button_CreateGame", u"Create game"},
                    {"Button_JoinGame", u"Join online game"},
                    {"Button_Tutorial", u"Tutorial"},
                    {"Button_MyProgress", u"My progress"},
                    {"Button_HowToPlay", u"How to play"},
                    {"Button_Settings", u"Settings"},
                    {"Button_Credits", u"Credits"},
                    {"Button_ExitGame", u"Exit game"},
                    {"Label_Commander", u"Commander"},
                    {"Title_Dictator", u"Dictator"},
                    {"Desc_Credits", u"The people and the libraries behind the game."}});
    // The other two tables are added empty, so each table named in the group exists.
    texts.AddTable("Am-En-General, Onscreen Text2", {});
    texts.AddTable("Am-En-General, Onscreen Text3", {});

    KitUiManager ui(m_device, String(VANTORR_DATA_DIR), &English);
    ASSERT_TRUE(ui.Init(m_device));
    ui.LoadTextTables(texts.group.Get());
    FakeInputController input;
    KitMenuManager menu(ui, input, m_device);
    FakeFrontEndHost host;
    FakeProfile profile;
    // Title 13 selected, so the card shows a title text from the table.
    profile.progress.SelectTitle(13);
    host.profile = &profile;
    host.name = WString(u"Ada Lovelace");
    const SharedPtr<FrontEndPages> pages(new FrontEndPages(menu, host));
    menu.SetPageFactory(WeakPtr<MenuPageFactory>(pages));
    menu.LoadMovie();
    ASSERT_TRUE(menu.GetMovie()->IsLoaded());
    menu.CreatePages();
    menu.Activate();
    menu.SwitchPage(kPageMainMenu);
    menu.Update(0.0f);
    // The pointer on "Credits", the eighth button (stage 80-520 x 496-540).
    input.cursor = {300 / 2, 518 / 2};
    input.mouseMoved = true;
    // Two more updates run after the move, before the frame is drawn.
    menu.Update(0.0f);
    menu.Update(0.0f);
    const std::vector<float> rgba = Draw(*menu.GetMovie(), "main_menu.png");
    ASSERT_EQ(rgba.size(), kWidth * kHeight * 4);
    const Image image{rgba};

    // Colour tests on one RGBA pixel: a darker blue button face, near-white text and the gold of
    // edges and the title.
    const auto buttonBlue = [](const float* p) { return p[2] > p[0] + 0.06f && p[2] < 0.5f; };
    const auto light = [](const float* p) { return p[0] + p[1] + p[2] > 2.0f; };
    const auto gold = [](const float* p) { return p[0] > 0.55f && p[0] > p[2] + 0.25f; };
    for (int button = 0; button < 9; ++button)
    {
        SCOPED_TRACE(button);
        // Button tops step 52 stage units from 132, so button 7 starts at 496, matching the
        // rolled-over rectangle below.
        const float top = 132.0f + 52.0f * static_cast<float>(button);
        // Every face needs over 1500 blue pixels except button 7, the rolled-over one, which needs
        // only some.
        EXPECT_GT(image.Count(90, top + 4, 510, top + 40, buttonBlue), button == 7 ? 0u : 1500u)
            << "the face";
        EXPECT_GT(image.Count(180, top + 8, 420, top + 36, light), 40u) << "the label";
    }
    EXPECT_GT(image.Count(80, 492, 520, 544, gold), 200u) << "the rolled-over button's gold edge";
    // The stage strip just above, 440 to 492, must have no gold, so only one button shows the
    // edge.
    EXPECT_EQ(image.Count(80, 440, 520, 492, gold), 0u) << "the button above it is not rolled over";
    EXPECT_GT(image.Count(672, 176, 1184, 232, light), 250u) << "the player's name";
    EXPECT_GT(image.Count(672, 250, 1000, 286, gold), 120u) << "the title";
    // No gold right of x 1000 in the title row, so the short title ends before there.
    EXPECT_EQ(image.Count(1000, 250, 1184, 286, gold), 0u) << "a short title";
    const auto grey = [](const float* p) { return p[0] + p[1] + p[2] > 1.4f; };
    // The info bar's left part has no light pixels, while its wide strip above holds the help
    // line's text.
    EXPECT_EQ(image.Count(56, 660, 240, 698, grey), 0u) << "the main menu hides the info bar's back prompt";
    EXPECT_GT(image.Count(60, 630, 1220, 660, grey), 80u) << "the help line";
}
