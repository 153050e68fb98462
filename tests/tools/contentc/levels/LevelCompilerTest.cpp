/*
 * Tests the level compiler end to end on the authored level folder and on a copy of it with one
 * room map broken. The copy is written to a pid-suffixed temporary folder, edited in place,
 * compiled, and then removed. The test expects a failed compile whose diagnostics all name the
 * edited file, and a failed compile for a folder that does not exist.
 */
#include "tools/contentc/levels/LevelCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ContentLevels
{
namespace
{

const std::filesystem::path kLevels = std::filesystem::path(VANTORR_CONTENT_DIR) / "levels";

size_t ObjectCount(const ContentObject& table)
{
    // Reads the first property as an object array; at(0) throws on an object with no properties
    // and std::get throws when that value holds another alternative.
    return std::get<std::vector<ContentObject>>(table.properties.at(0).value).size();
}

TEST(LevelCompiler, CompilesTheAuthoredLevels)
{
    Diagnostics errors;
    std::optional<CompiledLevels> compiled = LevelCompiler::Compile(kLevels, errors);
    ASSERT_TRUE(compiled.has_value()) << (errors.empty() ? "" : errors.front().ToString());
    ASSERT_EQ(compiled->tables.size(), 3u);
    // 72 levels are 36 rooms, 24 campaign maps and 12 tutorial maps, and the other two tables hold
    // 24 and 12 of them.
    EXPECT_EQ(ObjectCount(compiled->tables[0]), 72u);
    EXPECT_EQ(ObjectCount(compiled->tables[1]), 24u);
    EXPECT_EQ(ObjectCount(compiled->tables[2]), 12u);
    // Two name keys, full and short, for each of the 72 levels, times a factor of four.
    EXPECT_EQ(compiled->names.size(), 72u * 2u * 4u);
}

TEST(LevelCompiler, FailsOnABrokenSourceAndNamesTheFile)
{
    // A copy of the level folder in which one room map lost a seat's start.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantorr_levels_" + std::to_string(::getpid()));
    // Clears a leftover copy first, because copying without overwrite_existing reports an error
    // for files that are already there.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(kLevels, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path broken = folder / "rooms" / "Crossroads.map";
    {
        std::ifstream in(broken);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (char& c : text)
        {
            // Every 'B' in the file becomes '-', which also clears seat B's cells, so that seat
            // keeps no tile.
            c = c == 'B' ? '-' : c; // seat B owns nothing any more
        }
        // The reader is closed before the same path is opened for writing, which truncates it.
        in.close();
        std::ofstream(broken) << text;
    }
    Diagnostics errors;
    EXPECT_FALSE(LevelCompiler::Compile(folder, errors).has_value());
    ASSERT_FALSE(errors.empty());
    bool noStart = false;
    for (const Diagnostic& error : errors)
    {
        // The check covers every diagnostic, so no fault may be reported against any other file of
        // the copy.
        EXPECT_EQ(error.where.file, broken.string()) << error.ToString();
        noStart = noStart || error.message.find("seat B has no start") != std::string::npos;
    }
    EXPECT_TRUE(noStart);
    std::filesystem::remove_all(folder);

    Diagnostics missing;
    // The copy is gone by now, so this path does not exist either way; a missing folder must fail
    // and still report something.
    EXPECT_FALSE(LevelCompiler::Compile(folder / "nowhere", missing).has_value());
    EXPECT_FALSE(missing.empty());
}

} // namespace
} // namespace ContentLevels
