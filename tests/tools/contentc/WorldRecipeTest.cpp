// The world recipes compiled: the palette's layout, and faults that fail the
// compile with an error naming the recipe instead of writing a package with
// assets missing or malformed.

#include "Core/StringId.h"
#include "fakes/ScopedTempFolder.h"
#include "tools/contentc/PackageWriter.h"
#include "tools/contentc/WorldContent.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint64_t U64At(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint64_t(U32At(bytes, at)) | uint64_t(U32At(bytes, at + 4)) << 32;
}

// The data of the named scope-0 texture in a built package, empty when absent.
std::vector<uint8_t> TextureBytes(const std::vector<uint8_t>& package, const char* name)
{
    const uint64_t id = StringId(name).GetValue();
    size_t at = 12;
    for (uint32_t record = 0; record < U32At(package, 8); ++record)
    {
        const uint8_t kind = package[at];
        const uint32_t count = U32At(package, at + 1);
        size_t data = at + 5 + size_t(count) * 24;
        for (uint32_t entry = 0; entry < count; ++entry)
        {
            const size_t head = at + 5 + size_t(entry) * 24;
            const uint64_t size = U64At(package, head + 16);
            if (kind == 0 && U64At(package, head) == 0 && U64At(package, head + 8) == id)
                return std::vector<uint8_t>(package.begin() + long(data),
                                            package.begin() + long(data + size));
            data += size;
        }
        if (kind == 5)
            return {}; // geometry entries don't give their sizes; textures come first
        at = data;
    }
    return {};
}

// The debug lines' palette: the colour whose top four bits per channel are
// (r, g, b) lies at index r x 256 + g x 16 + b, texel (index mod 64, index div 64).
TEST(WorldRecipeTest, ThePaletteHoldsEachColourAtItsIndex)
{
    PackageWriter package;
    SourceErrors errors;
    ASSERT_TRUE(WorldContent::Compile((fs::path(VANTORR_CONTENT_DIR) / "world").string(), package, errors));
    const std::vector<uint8_t> tga = TextureBytes(package.Build(), "Graphics/Textures/ColourPalette444.jpg");
    ASSERT_EQ(tga.size(), 18u + 64u * 64u * 4u);
    EXPECT_EQ(tga[2], 2u) << "uncompressed true colour";
    EXPECT_EQ(tga[17] & 0x20, 0x20) << "top row first";
    for (const auto [r, g, b] : {std::array<uint32_t, 3>{0, 0, 0}, {15, 15, 15}, {10, 3, 15}, {1, 14, 6}})
    {
        const uint32_t index = r * 256 + g * 16 + b;
        const size_t texel = 18 + (size_t(index / 64) * 64 + index % 64) * 4; // B, G, R, A
        EXPECT_EQ(tga[texel + 2], r * 17);
        EXPECT_EQ(tga[texel + 1], g * 17);
        EXPECT_EQ(tga[texel + 0], b * 17);
        EXPECT_EQ(tga[texel + 3], 255u);
    }
}

TEST(WorldRecipeTest, AFaultyRecipeFailsTheCompileNamingIt)
{
    const fs::path source = fs::path(VANTORR_CONTENT_DIR) / "world";
    {
        ScopedTempFolder folder;
        fs::copy(source, folder.Path());
        PackageWriter package;
        SourceErrors errors;
        ASSERT_TRUE(WorldContent::Compile(folder.Path(), package, errors)) << errors.front().Describe();
        EXPECT_EQ(package.RecordCount(), 5u) << "textures, geometry, materials, scenes and clips";
    }

    struct Fault
    {
        const char* file;
        const char* find;    // text of the authored recipe
        const char* replace; // the fault put in its place; nullptr: the file is removed
    };
    const Fault faults[] = {
        {"tiles.json", "\"layers\": 12", "\"layers\": 0"},
        {"buildings.json", "\"shape\": \"box\"", "\"shape\": \"torus\""},
        {"textures.json", "\"kind\": \"radial\"", "\"kind\": \"plaid\""},
        {"clips.json", "\"keys\": [", "\"keys\": [[1, 2], "},
        {"palette.json", "\"main\": [236, 158, 34]", "\"main\": \"amber\""},
        {"lighting.json", "{", "{{"},
        {"units.json", nullptr, nullptr},
    };
    for (const Fault& fault : faults)
    {
        SCOPED_TRACE(fault.file);
        ScopedTempFolder folder;
        fs::copy(source, folder.Path());
        const fs::path file = fs::path(folder.Path()) / fault.file;
        if (fault.find == nullptr)
        {
            fs::remove(file);
        }
        else
        {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            std::string recipe = text.str();
            const size_t at = recipe.find(fault.find);
            ASSERT_NE(at, std::string::npos);
            recipe.replace(at, std::string(fault.find).size(), fault.replace);
            std::ofstream(file, std::ios::trunc) << recipe;
        }
        PackageWriter package;
        SourceErrors errors;
        EXPECT_FALSE(WorldContent::Compile(folder.Path(), package, errors));
        ASSERT_FALSE(errors.empty());
        const bool named = errors.front().file.find(fault.file) != std::string::npos ||
                           errors.front().message.find("malformed value") != std::string::npos;
        EXPECT_TRUE(named) << errors.front().Describe();
        EXPECT_EQ(package.RecordCount(), 0u) << "nothing is written for a faulty recipe";
    }
}

} // namespace
