// The intro's subtitle movies as the UI kit draws them offscreen: each
// language shows its two lines at their times over a clear stage, and
// nothing between them.

#include "platform/gpu/GpuDevice.h"
#include "platform/uikit/UiKit.h"
#include "platform/uikit/UiMovieView.h"

#include "../../Drix/Rendering/RenderTestImages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace
{

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 360;

class IntroSubtitlesTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        GlDeviceSettings settings;
        settings.title = "subtitles test";
        settings.present.width = kWidth;
        settings.present.height = kHeight;
        GpuResult result = kGpuOk;
        std::string error;
        m_device = CreateGlGpuDevice(settings, result, error);
        ASSERT_NE(m_device, nullptr) << "no OpenGL device: " << error;
        ASSERT_TRUE(m_kit.InitRenderer(m_device.get()));
        ASSERT_EQ(m_device->CreateRenderTarget(kWidth, kHeight, GpuFormat::A8R8G8B8, 0, m_target), kGpuOk);
    }
    void TearDown() override
    {
        m_target.reset();
        m_kit.OnDeviceLost();
        m_device.reset();
    }

    // Draws the view over a mid-grey picture; the pixels, top row first.
    std::vector<float> Draw(UiMovieView& view)
    {
        m_device->SetRenderTarget(m_target.get());
        m_device->SetViewport({0, 0, kWidth, kHeight, 0.0f, 1.0f});
        m_device->Clear(kGpuClearTarget, 0xFF808080, 1.0f, 0);
        UiViewport viewport;
        viewport.bufferWidth = viewport.width = kWidth;
        viewport.bufferHeight = viewport.height = kHeight;
        view.SetViewport(viewport);
        m_device->BeginScene();
        view.Display();
        m_device->EndScene();
        std::vector<float> pixels;
        EXPECT_EQ(m_device->ReadSurface(m_target.get(), pixels), kGpuOk);
        m_device->SetRenderTarget(m_device->GetBackBuffer());
        return pixels;
    }

    // Pixels of the subtitle band (the lower sixth) that are not the grey
    // picture, and such pixels above it.
    static std::pair<uint32_t, uint32_t> Marks(const std::vector<float>& pixels)
    {
        uint32_t band = 0, above = 0;
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x)
            {
                const float* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
                const bool marked = std::fabs(p[0] - 0.502f) > 0.03f || std::fabs(p[2] - 0.502f) > 0.03f;
                (y >= kHeight * 5 / 6 ? band : above) += marked ? 1 : 0;
            }
        return {band, above};
    }

    UiKit m_kit{UiKitSettings{VANTORR_DATA_DIR}};
    std::unique_ptr<GpuDevice> m_device;
    std::unique_ptr<GpuSurface> m_target;
};

INSTANTIATE_TEST_SUITE_P(Languages, IntroSubtitlesTest, ::testing::Values("EN", "FR", "GE", "SP"));

TEST_P(IntroSubtitlesTest, EachLineShowsAtItsTimeInTheBandAndTheStageStaysClear)
{
    const std::string movie = std::string("rir_intro_movie_subtitles_") + GetParam();
    std::shared_ptr<UiMovieView> view = m_kit.LoadMovie((movie + "\\" + movie).c_str());
    ASSERT_TRUE(view && view->IsLoaded()) << movie;
    // The movie runs at the intro's 25 frames a second: (frame, a line shown).
    const std::pair<int, bool> moments[] = {{1, false}, {40, true}, {75, false}, {110, true}, {148, false}};
    int frame = 1;
    for (const auto& [at, shown] : moments)
    {
        SCOPED_TRACE(at);
        // One frame per step, as the game's frames are shorter than the movie's.
        for (; frame < at; ++frame)
            view->Advance(1.0f / 25.0f);
        const std::vector<float> pixels = Draw(*view);
        WriteRenderTestImage(movie + "_" + std::to_string(at), pixels, kWidth, kHeight);
        const auto [band, above] = Marks(pixels);
        EXPECT_EQ(above, 0u);
        if (shown)
            EXPECT_GT(band, 2000u);
        else
            EXPECT_EQ(band, 0u);
    }
}

} // namespace
