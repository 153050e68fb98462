// The developer page drawn on screen with the debug font, offscreen at
// 640 x 480: the title and one line per visible row, each 0.03 of the screen
// below the last. The frame is saved as debug_page.png in the build folder.

#include "Core/FatalError.h"
#include "DebugText/DebugText.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"
#include "game/devtools/DebugMenuList.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

void WritePng(const std::vector<float>& rgba, const std::string& name)
{
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < kHeight; ++y)
    {
        raw.push_back(0);
        for (uint32_t x = 0; x < kWidth * 4; x += 4)
            for (uint32_t c = 0; c < 3; ++c)
                raw.push_back(
                    static_cast<uint8_t>(std::clamp(rgba[y * kWidth * 4 + x + c], 0.0f, 1.0f) * 255.0f));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    std::ofstream file(std::string(VANTORR_BUILD_DIR) + "/" + name, std::ios::binary);
    const auto chunk = [&file](const char* type, const std::vector<uint8_t>& data)
    {
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
        const uint32_t size = static_cast<uint32_t>(data.size());
        for (int i = 3; i >= 0; --i)
            file.put(static_cast<char>(size >> (8 * i)));
        file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        for (int i = 3; i >= 0; --i)
            file.put(static_cast<char>(crc >> (8 * i)));
    };
    file.write("\x89PNG\r\n\x1a\n", 8);
    chunk("IHDR", {0, 0, kWidth >> 8, kWidth & 0xFF, 0, 0, kHeight >> 8, kHeight & 0xFF, 8, 2, 0, 0, 0});
    chunk("IDAT", packed);
    chunk("IEND", {});
}

// Whether any pixel of the band of rows [top, bottom) is lit.
bool BandLit(const std::vector<float>& rgba, uint32_t top, uint32_t bottom)
{
    for (uint32_t y = top; y < bottom && y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            if (rgba[(y * kWidth + x) * 4] > 0.5f)
                return true;
    return false;
}

TEST(DebugPageGl, TitleAndVisibleRowsAreDrawnOneLineEach)
{
    const FatalErrorHandler previous = SetFatalErrorHandler([](int32_t, const char*) { return 0; });
    CreateGpuResourceManagers();
    DeviceSettings settings;
    settings.title = "debug page test";
    settings.width = kWidth;
    settings.height = kHeight;
    OwnerPtr<RenderDeviceOwner> owner = CreateRenderDevice(settings);
    ASSERT_TRUE(owner) << "no OpenGL device";
    RenderDevice* device = owner->Get();
    CreateDebugFont(device, 0, 1);

    DebugMenuList page(String("Debug"));
    page.AddRow(MakeShared<DebugMenuRow>(String("Run turn timer"), 0, true, false));
    page.AddRow(MakeShared<DebugMenuRow>(String("Stop turn timer"), 1, true, true));
    page.AddRow(MakeShared<DebugMenuRow>(String("Make tile destructible"), 2, false, true));
    page.SelectFirst();

    device->BindBackBuffer(device->GetBackBufferTarget());
    device->BeginScene();
    device->Clear(Colour{0.0f, 0.0f, 0.0f, 1.0f}, Platform::kGpuClearTarget);
    page.Draw(1);
    FlushDebugText();
    device->EndScene();
    EXPECT_FALSE(page.IsChanged());
    std::vector<float> rgba;
    Platform::GpuDevice* gpu = device->GetGpuDevice();
    ASSERT_EQ(gpu->ReadSurface(gpu->GetBackBuffer(), rgba), Platform::kGpuOk);
    ASSERT_EQ(rgba.size(), size_t{kWidth} * kHeight * 4);
    WritePng(rgba, "debug_page.png");

    // Three lines 0.03 of the height (14.4 pixels) apart, nothing below them.
    const uint32_t step = static_cast<uint32_t>(0.03f * kHeight);
    for (uint32_t line = 0; line < 3; ++line)
        EXPECT_TRUE(BandLit(rgba, line * step + 2, line * step + step - 2)) << "line " << line;
    EXPECT_FALSE(BandLit(rgba, 4 * step, kHeight)) << "the invisible row takes no line";

    DestroyDebugFont();
    owner.Reset();
    DestroyGpuResourceManagers();
    SetFatalErrorHandler(previous);
}
} // namespace
