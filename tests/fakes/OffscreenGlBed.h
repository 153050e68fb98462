#pragma once

// An offscreen OpenGL render device of a given size for tests that draw the
// UI: a frame drawn into the back buffer, read back as RGBA floats (rows from
// the top) and written as a PNG into the build folder.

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

// Writes an RGBA float image as an 8-bit RGB PNG (filter 0 on every row).
inline void WriteRgbPng(const std::vector<float>& rgba, uint32_t width, uint32_t height,
                        const std::string& path)
{
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < height; ++y)
    {
        raw.push_back(0);
        for (uint32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                raw.push_back(
                    static_cast<uint8_t>(std::clamp(rgba[(y * width + x) * 4 + c], 0.0f, 1.0f) * 255.0f));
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
    chunk("IHDR", {static_cast<uint8_t>(width >> 24), static_cast<uint8_t>(width >> 16),
                   static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width),
                   static_cast<uint8_t>(height >> 24), static_cast<uint8_t>(height >> 16),
                   static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height), 8, 2, 0, 0, 0});
    chunk("IDAT", packed);
    chunk("IEND", {});
}

class OffscreenGlBed
{
public:
    OffscreenGlBed(uint32_t width, uint32_t height) : m_width(width), m_height(height) {}
    ~OffscreenGlBed() { Close(); }

    OffscreenGlBed(const OffscreenGlBed&) = delete;
    OffscreenGlBed& operator=(const OffscreenGlBed&) = delete;

    // Opens the device (a window of this title on SDL's offscreen driver);
    // false, with the reason in Failure(), when the machine has no OpenGL.
    bool Open(const char* title)
    {
        m_previous = SetFatalErrorHandler(RecordFatal);
        m_open = true;
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = title;
        settings.width = m_width;
        settings.height = m_height;
        m_owner = CreateRenderDevice(settings);
        return static_cast<bool>(m_owner);
    }

    // Closes the device; whatever was made on it must have gone first.
    void Close()
    {
        if (!m_open)
            return;
        m_owner.Reset();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
        m_open = false;
    }

    RenderDevice* Device() const { return m_owner ? m_owner->Get() : nullptr; }
    uint32_t PixelCount() const { return m_width * m_height; }
    // The last fatal error the device raised.
    static const std::string& Failure() { return FatalText(); }

    // Clears to the backdrop, runs draw, and reads the frame back; a whole
    // frame is also written to the build folder when an image name is given.
    template <class DrawFunction>
    std::vector<float> Draw(const Colour& backdrop, DrawFunction&& draw, const char* imageName)
    {
        RenderDevice* device = Device();
        device->BindBackBuffer(device->GetBackBufferTarget());
        device->BeginScene();
        device->Clear(backdrop, Platform::kGpuClearTarget);
        draw();
        device->EndScene();
        std::vector<float> rgba;
        Platform::GpuDevice* gpu = device->GetGpuDevice();
        EXPECT_EQ(gpu->ReadSurface(gpu->GetBackBuffer(), rgba), Platform::kGpuOk);
        if (imageName != nullptr && rgba.size() == PixelCount() * 4)
            WriteRgbPng(rgba, m_width, m_height, std::string(VANTORR_BUILD_DIR) + "/" + imageName);
        return rgba;
    }

    // The movie's current frame over black.
    std::vector<float> DrawMovie(UiMovie& movie, const char* imageName)
    {
        return Draw(
            Colour{0.0f, 0.0f, 0.0f, 1.0f}, [&movie] { movie.Display(); }, imageName);
    }

private:
    static std::string& FatalText()
    {
        static std::string s_fatal;
        return s_fatal;
    }
    static int RecordFatal(int32_t code, const char* message)
    {
        FatalText() = std::to_string(code) + " " + message;
        return 0;
    }

    uint32_t m_width;
    uint32_t m_height;
    bool m_open = false;
    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
};
