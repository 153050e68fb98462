#pragma once

// An offscreen OpenGL device at half the menu stage's size for tests that
// draw the menu movie, the drawn frame written as a PNG into the build
// folder, and pixel counts over stage rectangles.

#include "Core/FatalError.h"
#include "Core/OwnerPtr.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"
#include "game/ui/UiMovie.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// Half the stage: one pixel for two stage units.
constexpr uint32_t kMenuGlWidth = 640;
constexpr uint32_t kMenuGlHeight = 360;

inline std::string& MenuGlFatal()
{
    static std::string s_fatal;
    return s_fatal;
}

inline int RecordMenuGlFatal(int32_t code, const char* message)
{
    MenuGlFatal() = std::to_string(code) + " " + message;
    return 0;
}

inline void WriteMenuGlPng(const std::vector<float>& rgba, const std::string& path)
{
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < kMenuGlHeight; ++y)
    {
        raw.push_back(0);
        for (uint32_t x = 0; x < kMenuGlWidth; ++x)
            for (int c = 0; c < 3; ++c)
                raw.push_back(static_cast<uint8_t>(
                    std::clamp(rgba[(y * kMenuGlWidth + x) * 4 + c], 0.0f, 1.0f) * 255.0f));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    std::ofstream file(path, std::ios::binary);
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data)
    {
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        const uint32_t sizes[2] = {
            static_cast<uint32_t>(data.size()),
            static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())))};
        for (int i = 3; i >= 0; --i)
            file.put(static_cast<char>(sizes[0] >> (8 * i)));
        file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        for (int i = 3; i >= 0; --i)
            file.put(static_cast<char>(sizes[1] >> (8 * i)));
    };
    file.write("\x89PNG\r\n\x1a\n", 8);
    chunk("IHDR", {0, 0, kMenuGlWidth >> 8, kMenuGlWidth & 0xFF, 0, 0, kMenuGlHeight >> 8,
                   kMenuGlHeight & 0xFF, 8, 2, 0, 0, 0});
    chunk("IDAT", packed);
    chunk("IEND", {});
}

class MenuGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetFatalErrorHandler(RecordMenuGlFatal);
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "Menu test";
        settings.width = kMenuGlWidth;
        settings.height = kMenuGlHeight;
        m_owner = CreateRenderDevice(settings);
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << MenuGlFatal();
        m_device = m_owner->Get();
    }
    void TearDown() override
    {
        m_owner.Reset();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    // Draws the movie's current frame; the image lands in the build folder.
    std::vector<float> Draw(UiMovie& movie, const char* imageName)
    {
        m_device->BindBackBuffer(m_device->GetBackBufferTarget());
        m_device->BeginScene();
        m_device->Clear(Colour{0.0f, 0.0f, 0.0f, 1.0f}, Platform::kGpuClearTarget);
        movie.Display();
        m_device->EndScene();
        std::vector<float> rgba;
        Platform::GpuDevice* gpu = m_device->GetGpuDevice();
        EXPECT_EQ(gpu->ReadSurface(gpu->GetBackBuffer(), rgba), Platform::kGpuOk);
        if (rgba.size() == kMenuGlWidth * kMenuGlHeight * 4)
            WriteMenuGlPng(rgba, std::string(VANTORR_BUILD_DIR) + "/" + imageName);
        return rgba;
    }

    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
};

// Pixels of a stage rectangle (in stage units) that pass a test.
struct MenuGlImage
{
    const std::vector<float>& rgba;
    template <class Test> uint32_t Count(float x0, float y0, float x1, float y1, Test&& test) const
    {
        uint32_t n = 0;
        for (uint32_t y = static_cast<uint32_t>(y0 / 2); y < static_cast<uint32_t>(y1 / 2); ++y)
            for (uint32_t x = static_cast<uint32_t>(x0 / 2); x < static_cast<uint32_t>(x1 / 2); ++x)
                n += test(&rgba[(y * kMenuGlWidth + x) * 4]) ? 1 : 0;
        return n;
    }
};
