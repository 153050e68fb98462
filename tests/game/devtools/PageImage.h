/*
 * Renders a DebugPage into the back buffer of a device the Screen owns, reads the surface back,
 * and writes it with a small PNG encoder built on zlib. BandLit lets tests check a range of rows
 * for drawn text. Screen must report IsReady before Draw, because Draw uses the owner without
 * checking it. Construction installs a fatal-error handler that returns 0, and the destructor
 * restores the previous one after tearing down the font, the device and the resource managers.
 */
#pragma once
// A developer page drawn on screen with the debug font, offscreen at
// 640 x 480, read back as RGBA floats and saved as a PNG in the build folder.

#include "Core/FatalError.h"
#include "DebugText/DebugText.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"
#include "game/match/turns/DebugPage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace PageImage
{
constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

// Expects kWidth * kHeight * 4 floats in row order, and writes an 8-bit RGB PNG into the build
// folder, dropping alpha.
inline void WritePng(const std::vector<float>& rgba, const std::string& name)
{
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < kHeight; ++y)
    {
        // Each scanline begins with filter type 0, so a row is 1 + 640 * 3 = 1921 bytes and the
        // whole image is 480 * 1921 = 922080 bytes.
        raw.push_back(0);
        // Values are clamped to [0, 1] and truncated after scaling, so 0.5 becomes 127.
        for (uint32_t x = 0; x < kWidth * 4; x += 4)
            for (uint32_t c = 0; c < 3; ++c)
                raw.push_back(
                    static_cast<uint8_t>(std::clamp(rgba[y * kWidth * 4 + x + c], 0.0f, 1.0f) * 255.0f));
    }
    // compressBound gives the worst-case size; compress writes a zlib stream, which IDAT requires,
    // and sets packedSize to the bytes it used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    std::ofstream file(std::string(VANTORR_BUILD_DIR) + "/" + name, std::ios::binary);
    // A chunk is the data length in big-endian order, then the four type bytes, then the data,
    // then a CRC over the type and data.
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
    // Width 640 is stored as the bytes 2, 128 and height 480 as 1, 224, followed by bit depth 8
    // and colour type 2, which is RGB.
    chunk("IHDR", {0, 0, kWidth >> 8, kWidth & 0xFF, 0, 0, kHeight >> 8, kHeight & 0xFF, 8, 2, 0, 0, 0});
    chunk("IDAT", packed);
    chunk("IEND", {});
}

// Whether any pixel of the band of rows [top, bottom) is lit.
inline bool BandLit(const std::vector<float>& rgba, uint32_t top, uint32_t bottom)
{
    // Rows at or past kHeight are skipped, and only the red channel is compared with 0.5.
    for (uint32_t y = top; y < bottom && y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            if (rgba[(y * kWidth + x) * 4] > 0.5f)
                return true;
    return false;
}

// The device and the debug font of one test.
class Screen
{
public:
    Screen()
    {
        m_previous = SetFatalErrorHandler([](int32_t, const char*) { return 0; });
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "debug page test";
        settings.width = kWidth;
        settings.height = kHeight;
        // A null owner means no device was made; then no font is created and IsReady is false.
        m_owner = CreateRenderDevice(settings);
        if (m_owner)
            CreateDebugFont(m_owner->Get(), 0, 1);
    }
    ~Screen()
    {
        if (m_owner)
            DestroyDebugFont();
        // The device is released before the resource managers are destroyed, the reverse of the
        // order of creation.
        m_owner.Reset();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool IsReady() const { return static_cast<bool>(m_owner); }

    // The page drawn over black in mode 1; empty when it cannot be read back.
    std::vector<float> Draw(DebugPage& page, const std::string& pngName)
    {
        RenderDevice* device = m_owner->Get();
        device->BindBackBuffer(device->GetBackBufferTarget());
        device->BeginScene();
        device->Clear(Colour{0.0f, 0.0f, 0.0f, 1.0f}, Platform::kGpuClearTarget);
        page.Draw(1);
        FlushDebugText();
        device->EndScene();
        std::vector<float> rgba;
        Platform::GpuDevice* gpu = device->GetGpuDevice();
        // A failed read, or a size other than 640 * 480 * 4 floats, gives an empty result and
        // writes no PNG.
        if (gpu->ReadSurface(gpu->GetBackBuffer(), rgba) != Platform::kGpuOk ||
            rgba.size() != size_t{kWidth} * kHeight * 4)
            return {};
        WritePng(rgba, pngName);
        return rgba;
    }

private:
    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
};
} // namespace PageImage
