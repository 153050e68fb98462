// The video player drawn on llvmpipe: studio-range colours of small movies
// the test encodes, fitted to a wider screen, held after the last frame and
// drawn again after a device reset.

#include "game/audio/video/TextureVideoPlayer.h"

#include "Core/FatalError.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"

#include "../../../Drix/Rendering/RenderTestImages.h"
#include "fakes/ScopedTempFolder.h"
#include "fakes/TestMovies.h"

#include <gtest/gtest.h>

namespace
{

// A clock that moves only when the test moves it, so a frame comes due only after NextFrame. It
// starts at 10.0 seconds.
class ManualClock final : public Platform::MovieClock
{
public:
    double GetSeconds() const override { return now; }
    double now = 10.0;
};

std::string s_fatal;
// Keeps the last fatal code and message as one string, so an empty string means nothing failed.
// Returning lets the test report the text instead of ending.
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

// A 16:9 screen.
constexpr uint32_t kScreenWidth = 160;
constexpr uint32_t kScreenHeight = 90;
// Frames per second, used both to encode the movies and as the 0.04 second step in NextFrame.
constexpr int kRate = 25;

struct Rgb
{
    float r, g, b;
};

class VideoPlayerGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler goes in before the managers and the device, so a failure to create the
        // OpenGL device is recorded and shown in the assertion below.
        m_previous = SetFatalErrorHandler(RecordFatal);
        s_fatal.clear();
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "video player test";
        settings.width = kScreenWidth;
        settings.height = kScreenHeight;
        m_owner = CreateRenderDevice(settings);
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
        m_player =
            MakeOwned<TextureVideoPlayer>(*m_device, String(m_folder.Path().c_str()), nullptr, &m_clock);
        EXPECT_EQ(s_fatal, "");
    }
    void TearDown() override
    {
        // The player is released before the device owner because it was built on that device. The
        // managers and the handler are then undone in the reverse order of SetUp.
        m_player.Reset();
        m_owner.Reset();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    // A 4:3 movie of the given flat frames, named name.webm in the folder.
    void WriteMovie(const char* name, const std::vector<TestMovies::Colour>& frames)
    {
        std::string error;
        // Every test movie is 64x48, so every movie is 4:3 and is fitted into the 16:9 screen.
        ASSERT_TRUE(TestMovies::WriteFlatMovie(m_folder.Path() + "/" + name + ".webm", 64, 48, kRate, frames,
                                               false, error))
            << error;
    }

    // Draws one frame, reads the back buffer as RGBA floats, saves it as an image under imageName
    // for inspection and returns the pixels.
    std::vector<float> DrawAndRead(const std::string& imageName)
    {
        m_player->Draw();
        Platform::GpuDevice* gpu = m_device->GetGpuDevice();
        std::vector<float> pixels;
        EXPECT_EQ(gpu->ReadSurface(gpu->GetBackBuffer(), pixels), Platform::kGpuOk);
        WriteRenderTestImage(imageName, pixels, kScreenWidth, kScreenHeight);
        return pixels;
    }

    static void ExpectPixel(const std::vector<float>& pixels, uint32_t x, uint32_t y, Rgb want,
                            float tolerance)
    {
        // Four floats per pixel, row by row. For example, (80, 45) starts at (45 * 160 + 80) * 4 =
        // 29120. Alpha is not checked.
        const float* p = &pixels[(static_cast<size_t>(y) * kScreenWidth + x) * 4];
        EXPECT_NEAR(p[0], want.r, tolerance) << "red at (" << x << ", " << y << ")";
        EXPECT_NEAR(p[1], want.g, tolerance) << "green at (" << x << ", " << y << ")";
        EXPECT_NEAR(p[2], want.b, tolerance) << "blue at (" << x << ", " << y << ")";
    }

    void NextFrame()
    {
        // Moves the clock by exactly one frame period before updating, so each call makes one more
        // frame due.
        m_clock.now += 1.0 / kRate;
        m_player->Update();
    }

    FatalErrorHandler m_previous = nullptr;
    ScopedTempFolder m_folder;
    ManualClock m_clock;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
    OwnerPtr<TextureVideoPlayer> m_player;
};

// The codec moves flat colours by a few steps; the conversion itself is exact.
constexpr float kTolerance = 0.05f;

TEST_F(VideoPlayerGlTest, StudioRangeColoursConvertAndAFourByThreeMovieIsPillarboxed)
{
    struct Case
    {
        const char* name;
        TestMovies::Colour colour;
        Rgb rgb;
    };
    // Luma 235 and 16 with neutral chroma 128 are studio-range white and black. Each case is one
    // frame of the same movie, in this order.
    const Case cases[] = {
        {"white", {235, 128, 128}, {1, 1, 1}},
        {"black", {16, 128, 128}, {0, 0, 0}},
        {"red", {81, 90, 240}, {1, 0, 0}},
    };
    std::vector<TestMovies::Colour> frames;
    for (const Case& c : cases)
        frames.push_back(c.colour);
    WriteMovie("colours", frames);
    m_player->Open("colours.webm");
    ASSERT_TRUE(m_player->IsOpen());
    m_player->Play();
    m_player->Update();
    // 64x48 on 160x90: scaled by 90 / 48 to 120x90, bars of 20 pixels left
    // and right.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<float> pixels = DrawAndRead(std::string("video_player_") + c.name);
        for (uint32_t y : {1u, kScreenHeight / 2, kScreenHeight - 2})
        {
            // The picture spans x 20 to 139, so x 22 and x 137 sample just inside its edges and x
            // 17 and x 142 sample the bars. The bars use the tighter 0.004 tolerance because no
            // codec output reaches them.
            ExpectPixel(pixels, 22, y, c.rgb, kTolerance);
            ExpectPixel(pixels, kScreenWidth / 2, y, c.rgb, kTolerance);
            ExpectPixel(pixels, 137, y, c.rgb, kTolerance);
            ExpectPixel(pixels, 17, y, {0, 0, 0}, 0.004f);
            ExpectPixel(pixels, 142, y, {0, 0, 0}, 0.004f);
        }
        // Makes the next case's frame the one shown at the next draw.
        NextFrame();
    }
}

TEST_F(VideoPlayerGlTest, AfterTheLastFrameItStopsShowingThatFrameAndDrawsItAgainAfterADeviceReset)
{
    WriteMovie("short", {{235, 128, 128}, {81, 90, 240}});
    m_player->Open("short.webm");
    m_player->Play();
    m_player->Update();
    EXPECT_TRUE(m_player->IsPlaying());
    // The clock has not moved, so the second frame is not due and the number stays at 1.
    m_player->Update(); // not due yet
    EXPECT_EQ(m_player->GetFrameNumber(), 1u);
    NextFrame();
    EXPECT_EQ(m_player->GetFrameNumber(), 2u);
    // Showing the last of the two frames ends playback.
    EXPECT_FALSE(m_player->IsPlaying());
    NextFrame();
    // More time does not step past the last frame, and the second frame stays on screen.
    EXPECT_EQ(m_player->GetFrameNumber(), 2u);
    ExpectPixel(DrawAndRead("video_player_last_frame"), kScreenWidth / 2, kScreenHeight / 2, {1, 0, 0},
                kTolerance);

    // After the reset the player must draw the same red frame again without a fatal error.
    m_device->Reset();
    ExpectPixel(DrawAndRead("video_player_after_reset"), kScreenWidth / 2, kScreenHeight / 2, {1, 0, 0},
                kTolerance);
    EXPECT_EQ(s_fatal, "");

    m_player->Close();
    EXPECT_FALSE(m_player->IsOpen());
    // A closed player leaves the centre black.
    ExpectPixel(DrawAndRead("video_player_closed"), kScreenWidth / 2, kScreenHeight / 2, {0, 0, 0}, 0.004f);
}

TEST_F(VideoPlayerGlTest, AMissingMovieLeavesThePlayerClosedAndOpeningAnotherClosesTheFirst)
{
    // A missing file must leave the player closed, and Play and Update on that closed player must
    // change nothing.
    m_player->Open("none.webm");
    m_player->Play();
    m_player->Update();
    EXPECT_FALSE(m_player->IsOpen());
    EXPECT_FALSE(m_player->IsPlaying());
    ExpectPixel(DrawAndRead("video_player_missing"), kScreenWidth / 2, kScreenHeight / 2, {0, 0, 0}, 0.004f);

    WriteMovie("first", {{235, 128, 128}, {235, 128, 128}, {235, 128, 128}});
    WriteMovie("second", {{81, 90, 240}});
    m_player->Open("first.webm");
    m_player->Play();
    m_player->Update();
    // Opening the second movie while the first plays replaces it. The new movie is open but
    // stopped until Play.
    m_player->Open("second.webm");
    EXPECT_FALSE(m_player->IsPlaying()) << "a new movie is open but not playing";
    m_player->Play();
    m_player->Update();
    // A one-frame movie shows frame 1 on its first update and stops at once.
    EXPECT_EQ(m_player->GetFrameNumber(), 1u);
    EXPECT_FALSE(m_player->IsPlaying());
    ExpectPixel(DrawAndRead("video_player_second"), kScreenWidth / 2, kScreenHeight / 2, {1, 0, 0},
                kTolerance);
}

} // namespace
