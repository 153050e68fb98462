// The video player on a device whose shader or texture creation fails: the
// failure ends the program with the player's fatal code, and a player left
// without its resources (the test's handler returns) draws nothing harmful.

#include "game/audio/video/TextureVideoPlayer.h"

#include "Core/FatalError.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"

#include "fakes/RecordingGpuDevice.h"
#include "fakes/ScopedTempFolder.h"
#include "fakes/TestMovies.h"

#include <gtest/gtest.h>

namespace
{

// Codes passed to the fatal handler, in the order they arrive. Each case clears the vector first,
// so front() is the first failure that case reported.
std::vector<int32_t> s_codes;
// Records the code and returns 0 instead of ending the program, so the player keeps running
// without its shader or texture and its later calls run on that state.
int RecordFatal(int32_t code, const char*)
{
    s_codes.push_back(code);
    return 0;
}

TEST(VideoPlayerFailure, ShaderAndTextureFailuresEndTheProgramWithTheirCodes)
{
    ScopedTempFolder folder;
    std::string error;
    ASSERT_TRUE(
        TestMovies::WriteFlatMovie(folder.Path() + "/one.webm", 32, 32, 25, {{235, 128, 128}}, false, error))
        << error;
    struct Case
    {
        const char* what;
        Platform::GpuResult vertex, pixel, texture;
        int32_t code;
    };
    // Each case fails exactly one creation result and leaves the others at kGpuOk. Two texture
    // cases show that an invalid call and a lack of video memory report different codes.
    const Case cases[] = {
        {"vertex shader", Platform::kGpuInvalidCall, Platform::kGpuOk, Platform::kGpuOk, 1250},
        {"pixel shader", Platform::kGpuOk, Platform::kGpuInvalidCall, Platform::kGpuOk, 1260},
        {"texture", Platform::kGpuOk, Platform::kGpuOk, Platform::kGpuInvalidCall, 1220},
        {"texture without video memory", Platform::kGpuOk, Platform::kGpuOk, Platform::kGpuOutOfVideoMemory,
         1222},
    };
    const FatalErrorHandler previous = SetFatalErrorHandler(RecordFatal);
    CreateGpuResourceManagers();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        s_codes.clear();
        auto gpu = std::make_unique<RecordingGpuDevice>();
        // Ownership moves to the device on the next line, so the fake's results are set through
        // this raw pointer afterwards.
        RecordingGpuDevice* fake = gpu.get();
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        RenderDevice device(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
        fake->vertexShaderResult = c.vertex;
        fake->pixelShaderResult = c.pixel;
        fake->textureResult = c.texture;
        {
            TextureVideoPlayer player(device, String(folder.Path().c_str()), nullptr);
            player.Open("one.webm");
            player.Play();
            player.Update();
            player.Draw();
            player.Close();
        }
        ASSERT_FALSE(s_codes.empty());
        // Only the first code is compared; later calls on the broken player may add more.
        EXPECT_EQ(s_codes.front(), c.code);
    }
    // Undoes the setup in reverse order: the managers go first, then the previous handler comes
    // back.
    DestroyGpuResourceManagers();
    SetFatalErrorHandler(previous);
}

} // namespace
