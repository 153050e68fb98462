// The movie screen end to end on llvmpipe: the generated intro through the
// video player with its English subtitles through the UI manager, drawn into
// the back buffer (the image lands in the build folder).

#include "game/audio/video/TextureVideoPlayer.h"
#include "game/ui/KitUiManager.h"
#include "game/ui/SubtitledMovieScreen.h"

#include "Core/FatalError.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"

#include "../../Drix/Rendering/RenderTestImages.h"

#include <gtest/gtest.h>

namespace
{

// The back buffer is 320 by 180, and kWidth is also the row stride in the pixel lookup below, so a
// change here moves every sampled pixel.
constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 180;

// The player reads time only from this clock, and the test moves it by hand in 0.04 s steps, so
// the frame shown does not depend on how long the run takes; it starts at 100 seconds.
class ManualClock final : public Platform::MovieClock
{
public:
    double GetSeconds() const override { return now; }
    double now = 100.0;
};

std::string s_fatal;
// RecordFatal keeps the code and message of a fatal error in s_fatal and returns 0. s_fatal is
// printed when no device can be made, and it must still be empty at the end.
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

TEST(MovieScreenGl, TheIntroPlaysToItsEndWithItsSubtitlesOverThePicture)
{
    // The previous handler is kept so it can be restored after the device and resource managers
    // are gone.
    const FatalErrorHandler previous = SetFatalErrorHandler(RecordFatal);
    CreateGpuResourceManagers();
    DeviceSettings settings;
    settings.title = "movie screen test";
    settings.width = kWidth;
    settings.height = kHeight;
    OwnerPtr<RenderDeviceOwner> owner = CreateRenderDevice(settings);
    ASSERT_TRUE(owner) << "no OpenGL device: " << s_fatal;
    RenderDevice* device = owner->Get();
    {
        // The inner scope destroys the screen, player and UI manager before the device owner is
        // reset and the resource managers are destroyed.
        KitUiManager ui(device, String(VANTORR_DATA_DIR), nullptr);
        ASSERT_TRUE(ui.Init(device));
        ManualClock clock;
        TextureVideoPlayer player(*device, String(VANTORR_DATA_DIR), nullptr, &clock);
        SubtitledMovieScreen screen(&player, &ui);
        screen.Open("rir_intro_movie", 1);
        ASSERT_TRUE(screen.HasSubtitles());
        ASSERT_TRUE(player.IsOpen());
        screen.Play();
        // The zero-length update shows the first frame.
        screen.Update(0.0f);

        // Frame 46 of 150 (25 a second): the first line is on.
        for (int i = 0; i < 45; ++i)
        {
            // Clock and delta advance together: 45 steps of 0.04 s are 1.8 s, which is 45 frames
            // at 25 a second past frame 1, so frame 46.
            clock.now += 0.04;
            screen.Update(0.04f);
        }
        EXPECT_EQ(player.GetFrameNumber(), 46u);
        device->BindBackBuffer(device->GetBackBufferTarget());
        device->BeginScene();
        screen.Draw(device);
        device->EndScene();
        std::vector<float> rgba;
        Platform::GpuDevice* gpu = device->GetGpuDevice();
        ASSERT_EQ(gpu->ReadSurface(gpu->GetBackBuffer(), rgba), Platform::kGpuOk);
        WriteRenderTestImage("movie_screen_intro_EN", rgba, kWidth, kHeight);
        // Returns the four RGBA floats of pixel (x, y), with rows kWidth pixels long.
        auto at = [&](uint32_t x, uint32_t y) { return &rgba[(y * kWidth + x) * 4]; };
        uint32_t textPixels = 0, lowerPicture = 0;
        // Rows 150 to 179, the bottom sixth: a pixel counts as a letter when green is above 0.5
        // and blue above 0.45.
        for (uint32_t y = kHeight * 5 / 6; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x)
                textPixels += at(x, y)[1] > 0.5f && at(x, y)[2] > 0.45f ? 1 : 0;
        // Column 80, rows 0 to 89: more than 45 pixels with blue above 0.1 are needed.
        for (uint32_t y = 0; y < kHeight / 2; ++y)
            lowerPicture += at(kWidth / 4, y)[2] > 0.1f ? 1 : 0;
        EXPECT_GT(textPixels, 60u) << "the subtitle's letters";
        EXPECT_GT(lowerPicture, kHeight / 4) << "the dawn sky above";

        // To the end: the screen stops on the last frame, still open.
        for (int i = 0; i < 200 && screen.IsPlaying(); ++i)
        {
            clock.now += 0.04;
            screen.Update(0.04f);
        }
        EXPECT_FALSE(screen.IsPlaying());
        EXPECT_EQ(player.GetFrameNumber(), 150u);
        EXPECT_TRUE(screen.IsOpen());
        screen.Close();
    }
    // Reaching here with s_fatal empty means no fatal error was raised while the screen ran.
    EXPECT_EQ(s_fatal, "");
    owner.Reset();
    DestroyGpuResourceManagers();
    SetFatalErrorHandler(previous);
}

} // namespace
