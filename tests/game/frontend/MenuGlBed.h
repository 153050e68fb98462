#pragma once

// An offscreen OpenGL device at half the menu stage's size for tests that
// draw the menu movie, the drawn frame written as a PNG into the build
// folder, and pixel counts over stage rectangles.

#include "fakes/OffscreenGlBed.h"

#include <gtest/gtest.h>

#include <vector>

// Half the stage: one pixel for two stage units.
constexpr uint32_t kMenuGlWidth = 640;
constexpr uint32_t kMenuGlHeight = 360;

class MenuGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bed.Open("Menu test")) << "no OpenGL device: " << OffscreenGlBed::Failure();
        m_device = m_bed.Device();
    }
    void TearDown() override { m_bed.Close(); }

    // Draws the movie's current frame; the image lands in the build folder.
    std::vector<float> Draw(UiMovie& movie, const char* imageName)
    {
        return m_bed.DrawMovie(movie, imageName);
    }

    OffscreenGlBed m_bed{kMenuGlWidth, kMenuGlHeight};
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
