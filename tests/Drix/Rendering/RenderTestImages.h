#pragma once
// Rendering tests keep what they drew: read-back pixels are written as TGA
// files into the build folder ("images" beside the test program's build
// files) so a person can look at them.

#include "fakes/TestImages.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline void WriteRenderTestImage(const std::string& name, const std::vector<float>& rgba, uint32_t width,
                                 uint32_t height)
{
    const std::filesystem::path folder(RENDER_TEST_IMAGE_DIR);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<TestImages::Rgba> pixels(static_cast<size_t>(width) * height);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < pixels.size() && i * 4 + 3 < rgba.size(); ++i)
        pixels[i] = {byte(rgba[i * 4]), byte(rgba[i * 4 + 1]), byte(rgba[i * 4 + 2]), byte(rgba[i * 4 + 3])};
    const std::vector<uint8_t> file = TestImages::MakeTga(pixels, width, height);
    std::ofstream out(folder / (name + ".tga"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}
