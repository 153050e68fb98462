// The room browser drawn by the UI kit on an offscreen OpenGL device with the
// root package's English texts: its four filters and the room counter, then
// the three-player map popup over it. The images land in the build folder.

#include "FrontEndGlBed.h"

#include "game/ui/KitUiManager.h"

#include "fakes/RecordingGameRoomSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
bool Light(const float* p)
{
    return p[0] + p[1] + p[2] > 2.0f;
}
bool Gold(const float* p)
{
    return p[0] > 0.55f && p[1] > 0.45f && p[2] < 0.5f && p[0] > p[2] + 0.3f;
}

class OnlinePagesGlTest : public FrontEndGlTest
{
protected:
    OnlinePagesGlTest() { m_host.session = &m_session; }

    // A release of the named button, as the movie reports it.
    void Release(const char* name)
    {
        m_menu->GetButtonSignals().released.Emit(&ButtonListener::OnButton, String(name));
        m_menu->Update(0.0f);
    }

    RecordingGameRoomSession m_session;
};
} // namespace

TEST_F(OnlinePagesGlTest, RoomBrowserWithItsFiltersAndTheMapPopup)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    m_menu->SwitchPage(kPageMainMenu);
    Release("btnJoinGame");
    m_menu->Update(0.0f);
    std::vector<float> rgba = Draw(*m_menu->GetMovie(), "room_browser.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    {
        const MenuGlImage image{rgba};
        EXPECT_GT(image.Count(80, 60, 500, 104, Light), 200u) << "the heading";
        // The four filter buttons with their values; the map one unavailable
        // (its value dim on the dark face) until a player count is chosen.
        for (int filter = 0; filter < 4; ++filter)
        {
            SCOPED_TRACE(filter);
            const float y = 150.0f + 76.0f * static_cast<float>(filter);
            EXPECT_GT(image.Count(470, y + 8, 870, y + 48, Light), 40u) << "the filter's value";
        }
        EXPECT_GT(image.Count(530, 480, 810, 520, Gold), 20u) << "the counter 0 / 0";
    }

    Release("btnPlayerAmount");
    Release("btnThree");
    Release("btnMap");
    m_menu->Update(0.0f);
    rgba = Draw(*m_menu->GetMovie(), "room_browser_map_popup.png");
    const MenuGlImage image{rgba};
    // The popup's gold frame and the twelve map cells' names over the page.
    EXPECT_GT(image.Count(380, 80, 900, 100, Gold), 100u) << "the popup's edge";
    EXPECT_GT(image.Count(390, 160, 890, 560, Light), 250u) << "the cells' names";
}
