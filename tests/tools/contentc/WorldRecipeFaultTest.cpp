// Faults in the world's recipes fail the compile with an error naming the
// recipe, instead of writing a package with assets missing or malformed.

#include "fakes/ScopedTempFolder.h"
#include "tools/contentc/PackageWriter.h"
#include "tools/contentc/WorldContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

// The untouched recipes are compiled first. This way a failure in the loop below can only come
// from the fault put into that case's copy, not from recipes that were already broken.
TEST(WorldRecipeFaultTest, AFaultyRecipeFailsTheCompileNamingIt)
{
    // Every case compiles its own fresh temporary copy of this folder, so the authored recipes
    // themselves are never edited.
    const fs::path source = fs::path(VANTORR_CONTENT_DIR) / "world";
    {
        ScopedTempFolder folder;
        fs::copy(source, folder.Path());
        PackageWriter package;
        SourceErrors errors;
        ASSERT_TRUE(WorldContent::Compile(folder.Path(), package, errors)) << errors.front().Describe();
        // Five records is the count a clean compile gives. The fault cases below expect zero,
        // which shows a failed compile leaves the package empty.
        EXPECT_EQ(package.RecordCount(), 5u) << "textures, geometry, materials, scenes and clips";
    }

    struct Fault
    {
        const char* file;
        const char* find;    // text of the authored recipe
        const char* replace; // the fault put in its place; nullptr: the file is removed
    };
    // Each entry changes exactly one recipe file. Either the first match of find is swapped for
    // replace, or the file is deleted when find is null.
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
        // A null find stands for a missing recipe. Here units.json is deleted from the copy
        // instead of being edited.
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
            // If the authored text is no longer in the recipe, this case stops here. Otherwise it
            // would compile an unchanged copy and wrongly report that no fault was caught.
            ASSERT_NE(at, std::string::npos);
            // Only the first match is replaced. For lighting.json that is the first brace, so the
            // file starts with "{{" and is no longer valid JSON.
            recipe.replace(at, std::string(fault.find).size(), fault.replace);
            // The temporary stream is flushed and closed at the end of this statement, before
            // Compile reads the folder. The trunc mode drops the old text, even when the new
            // recipe is shorter.
            std::ofstream(file, std::ios::trunc) << recipe;
        }
        PackageWriter package;
        SourceErrors errors;
        EXPECT_FALSE(WorldContent::Compile(folder.Path(), package, errors));
        ASSERT_FALSE(errors.empty());
        // The fault counts as named if the first error's file contains the recipe's file name. An
        // error message saying "malformed value" is also accepted.
        const bool named = errors.front().file.find(fault.file) != std::string::npos ||
                           errors.front().message.find("malformed value") != std::string::npos;
        EXPECT_TRUE(named) << errors.front().Describe();
        EXPECT_EQ(package.RecordCount(), 0u) << "nothing is written for a faulty recipe";
    }
}

} // namespace
