// The UI manager on a real render device (OpenGL, offscreen): the loading
// screen's logo drawn into the back buffer, and drawn the same after the
// device was lost and reset, without reloading the movie.

#include "game/ui/KitMenuManager.h"
#include "game/ui/KitUiManager.h"
#include "game/ui/QueueIndicatorView.h"

#include "fakes/FakeInputController.h"
#include "fakes/OffscreenGlBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 240;

class KitUiManagerGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bed.Open("UI manager test")) << "no OpenGL device: " << OffscreenGlBed::Failure();
        m_device = m_bed.Device();
    }
    void TearDown() override { m_bed.Close(); }

    std::vector<float> Draw(UiMovie& movie, const char* imageName)
    {
        return m_bed.DrawMovie(movie, imageName);
    }

    OffscreenGlBed m_bed{kWidth, kHeight};
    RenderDevice* m_device = nullptr;
};

TEST_F(KitUiManagerGlTest, DrawsTheLogoBeforeAndAfterADeviceReset)
{
    KitUiManager ui(m_device, String(VANTORR_DATA_DIR), nullptr);
    ASSERT_TRUE(ui.Init(m_device));
    SharedPtr<UiMovie> movie = ui.LoadMovie("loadingScreen\\loadingScreen");
    ASSERT_TRUE(movie->IsLoaded());
    ASSERT_TRUE(movie->Invoke("_root.gotoAndStop", UiMovieValue("logoScreen")));
    movie->Advance(0.0f);
    ASSERT_TRUE(movie->Invoke("logoAnimation.gotoAndStop", UiMovieValue(120.0)));

    // The 1280 x 720 stage fills the width: 320 x 180 pixels, 30 from the top.
    // The logo's core sits at the stage's (640, 320), its title in the rows
    // from 140 to 168.
    for (const char* image : {"ui_manager_logo.png", "ui_manager_logo_after_reset.png"})
    {
        SCOPED_TRACE(image);
        const std::vector<float> rgba = Draw(*movie, image);
        ASSERT_EQ(rgba.size(), kWidth * kHeight * 4);
        auto at = [&](uint32_t x, uint32_t y) { return &rgba[(y * kWidth + x) * 4]; };
        const float* core = at(160, 110);
        EXPECT_GT(core[0], 0.6f);
        EXPECT_GT(core[0], core[2] + 0.2f) << "golden";
        const float* corner = at(2, 2);
        EXPECT_LT(corner[0] + corner[1] + corner[2], 0.3f) << "dark backdrop";
        uint32_t lightTitlePixels = 0;
        for (uint32_t y = 140; y < 168; ++y)
            for (uint32_t x = 40; x < 280; ++x)
                lightTitlePixels += at(x, y)[0] > 0.7f && at(x, y)[2] > 0.6f ? 1 : 0;
        EXPECT_GT(lightTitlePixels, 60u) << "the title's text";

        m_device->Reset(); // lost, then reset: the next pass draws the same
    }
}

// The front end's first page on a 4:3 target: the large dialog naming the
// page in the middle of the bare "Empty" frame, which draws nothing else (the
// tutorial's popups show through it over a match).
TEST_F(KitUiManagerGlTest, MenuMovieShowsTheFirstPagesDialogOnTheBareEmptyFrame)
{
    KitUiManager ui(m_device, String(VANTORR_DATA_DIR), nullptr);
    ASSERT_TRUE(ui.Init(m_device));
    FakeInputController input;
    KitMenuManager menu(ui, input, m_device);
    menu.LoadMovie();
    ASSERT_TRUE(menu.GetMovie()->IsLoaded());
    menu.CreatePages();
    menu.Activate();
    menu.Update(0.1f);
    const std::vector<float> rgba = Draw(*menu.GetMovie(), "menu_first_page.png");
    ASSERT_EQ(rgba.size(), kWidth * kHeight * 4);

    // The stage fills the width (a quarter of its size), 30 rows from the top.
    auto count = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, auto&& test)
    {
        uint32_t n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                n += test(&rgba[(y * kWidth + x) * 4]) ? 1 : 0;
        return n;
    };
    const auto gold = [](const float* p) { return p[0] > 0.4f && p[0] > p[2] + 0.2f; };
    const auto blue = [](const float* p) { return p[2] > p[0] + 0.08f; };
    const auto light = [](const float* p) { return p[0] + p[1] + p[2] > 1.1f; };
    EXPECT_GT(count(80, 74, 240, 80, gold), 150u) << "the dialog's top edge";
    EXPECT_GT(count(80, 139, 240, 145, gold), 150u) << "the dialog's bottom edge";
    EXPECT_GT(count(80, 100, 240, 130, blue), 4000u) << "the dialog's panel";
    EXPECT_GT(count(90, 85, 230, 100, light), 10u) << "the dialog's text";
    EXPECT_EQ(count(0, 84, 60, 130, gold), 0u) << "nothing beside the dialog";
    const auto grey = [](const float* p) { return p[0] + p[1] + p[2] > 0.8f; };
    EXPECT_EQ(count(10, 190, 310, 206, grey), 0u) << "no info bar on the empty frame";
}

// The matchmaking overlay with its ready prompt open: a panel in the top
// right corner, the rest of the target left as it was.
TEST_F(KitUiManagerGlTest, QueueOverlaySitsInTheTopRightCorner)
{
    KitUiManager ui(m_device, String(VANTORR_DATA_DIR), nullptr);
    ASSERT_TRUE(ui.Init(m_device));
    FakeInputController input;
    QueueIndicatorView view(ui, input, m_device);
    ASSERT_TRUE(view.GetMovie()->IsLoaded());
    view.SetPanelMode(1);
    const uint32_t lights[] = {QueueIndicatorView::kReady, QueueIndicatorView::kFilled,
                               QueueIndicatorView::kEmpty, QueueIndicatorView::kInactive};
    for (uint32_t slot = 0; slot < 4; ++slot)
        view.SetSlotStatus(slot, lights[slot]);
    view.Open();
    view.SetTimeText(30);
    view.SetTimeVisible(true);
    view.SetMessage(3);
    view.SetReadyButtonUp(true);
    view.SetCloseButtonUp(true);
    view.Update(1.0f);
    const std::vector<float> rgba = Draw(*view.GetMovie(), "queue_overlay_prompt.png");
    ASSERT_EQ(rgba.size(), kWidth * kHeight * 4);
    uint32_t left = 0, right = 0;
    for (uint32_t y = 30; y < 130; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
        {
            const float* p = &rgba[(y * kWidth + x) * 4];
            const bool drawn = p[0] + p[1] + p[2] > 0.08f;
            (x < 200 ? left : right) += drawn ? 1 : 0;
        }
    EXPECT_EQ(left, 0u) << "nothing outside the corner";
    EXPECT_GT(right, 4000u) << "the panel";

    // The next queue's search shows what a fresh overlay shows: no message,
    // countdown or lit Ready button is left from the prompt.
    view.Reset();
    view.SetPanelMode(0);
    view.SetCloseButtonUp(true);
    view.Update(1.0f);
    const std::vector<float> again = Draw(*view.GetMovie(), "queue_overlay_next_search.png");
    QueueIndicatorView fresh(ui, input, m_device);
    fresh.SetPanelMode(0);
    fresh.SetCloseButtonUp(true);
    fresh.Update(1.0f);
    const std::vector<float> first = Draw(*fresh.GetMovie(), "queue_overlay_first_search.png");
    ASSERT_EQ(again.size(), first.size());
    uint32_t differing = 0;
    for (size_t i = 0; i < first.size(); ++i)
        differing += std::abs(first[i] - again[i]) > 0.02f ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

} // namespace
