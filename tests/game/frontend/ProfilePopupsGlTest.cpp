// The popups of a failed load or save of the player's progress, drawn in the
// menu movie by the UI kit on an offscreen OpenGL device with the texts of
// the root package the build made, in each language: every popup shows its
// text, and each of its buttons a label that stays inside the button. The
// images land in the build folder.

#include "FrontEndGlBed.h"

#include "game/progress/MenuProfileDialog.h"
#include "game/progress/StoreProfileManager.h"
#include "game/ui/KitUiManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
int g_language = 1;

bool Light(const float* p)
{
    return p[0] + p[1] + p[2] > 2.0f;
}

// The dialog's stage boxes: the text over the buttons, and the two buttons
// (220 x 52) with the gap between them.
struct StageBox
{
    float x0, y0, x1, y1;
};
constexpr StageBox kText{360, 180, 920, 400};
constexpr StageBox kLeftButton{364, 412, 576, 460};
constexpr StageBox kRightButton{704, 412, 916, 460};
constexpr StageBox kBetweenButtons{582, 412, 698, 460};
constexpr StageBox kLeftOfButtons{300, 412, 358, 460};
constexpr StageBox kRightOfButtons{922, 412, 980, 460};

class ProfilePopupsGlTest : public FrontEndGlTest
{
protected:
    ProfilePopupsGlTest() : FrontEndGlTest([] { return g_language; }) { m_host.profile = &m_profile; }

    void TearDown() override
    {
        FrontEndGlTest::TearDown();
        g_language = 1;
    }

    FakeProfile m_profile;
};

uint32_t LightIn(const MenuGlImage& image, const StageBox& box)
{
    return image.Count(box.x0, box.y0, box.x1, box.y1, Light);
}
} // namespace

TEST_F(ProfilePopupsGlTest, EveryPopupShowsItsTextAndLabelsItsButtonsInEveryLanguage)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    const char* const kLanguages[] = {"english", "french", "german", "spanish"};
    MenuProfileDialog dialog(*m_menu);
    for (int language = 1; language <= 4; ++language)
    {
        g_language = language;
        for (int kind = 0; kind < 8; ++kind)
        {
            const StoreProfileManager::Popup& popup = StoreProfileManager::kPopups[kind];
            SCOPED_TRACE(std::string(kLanguages[language - 1]) + " " + popup.text);
            dialog.ShowPopup(popup.text, popup.left, popup.right);
            m_menu->Update(0.0f);
            const std::string name = std::string("profile_popup_") + kLanguages[language - 1] + "_" +
                                     std::to_string(kind) + ".png";
            const std::vector<float> rgba = Draw(*m_menu->GetMovie(), name.c_str());
            ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
            const MenuGlImage image{rgba};
            EXPECT_GT(LightIn(image, kText), 400u) << "the text";
            if (popup.left != nullptr)
            {
                EXPECT_GT(LightIn(image, kLeftButton), 60u) << "the left button's label";
            }
            EXPECT_GT(LightIn(image, kRightButton), 60u) << "the right button's label";
            EXPECT_EQ(LightIn(image, kBetweenButtons) + LightIn(image, kLeftOfButtons) +
                          LightIn(image, kRightOfButtons),
                      0u)
                << "a label wider than its button";
            dialog.Hide();
        }
    }
}
