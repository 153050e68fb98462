/*
 * Runs the whole content compiler over a temporary copy of the levels and strings folders, once
 * per case, with one fault introduced each time. Each Case carries the edit to make, the faulty
 * file relative to the copy, whether a line is expected, and a fragment of the message. Between
 * cases the copy is rebuilt from the authored folders so that faults never pile up. The class
 * registry is created and content classes registered before any compile, and the registry is
 * destroyed after the last one.
 */
#include "tools/contentc/ContentCompiler.h"

#include "Reflection/ClassRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

// The content compiler with the level set: a fault of the level sources or of
// the level names' string tables fails the whole compilation and names the
// file (and the line where there is one).
namespace
{
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps the bytes, line endings included, the same when Replace writes the text
    // back.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Replace(const fs::path& path, const std::string& from, const std::string& to)
{
    std::string text = ReadText(path);
    // Only the first occurrence is replaced.
    const size_t at = text.find(from);
    // An ASSERT inside a void helper returns from the helper only; the failure is still recorded
    // against the test.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << path;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct Case
{
    const char* what;
    // Takes the copy's root and damages exactly one file under it.
    std::function<void(const fs::path& root)> breakIt;
    const char* file;    // the faulty file, relative to the content folder
    bool hasLine;        // whether the fault names a line of it
    const char* message; // a part of the message
};

TEST(LevelContent, FaultsFailTheCompilationAndNameTheFile)
{
    ClassRegistry::Create();
    RegisterContentClasses();
    const Case kCases[] = {
        {"a room map with too many seats",
         [](const fs::path& root)
         { Replace(root / "levels/rooms/Crossroads.map", "players = 2", "players = 5"); },
         "levels/rooms/Crossroads.map", true, "2 to 4 players"},
        {"a language without the level names' table",
         [](const fs::path& root) { fs::remove(root / "strings/French/Levels.txt"); },
         "levels/names/French.txt", false, "strings/French/Levels.txt"},
        {"a level name also given in the level names' table",
         [](const fs::path& root)
         { std::ofstream(root / "strings/German/Levels.txt", std::ios::app) << "Level_Crossroads = X\n"; },
         "levels/names/German.txt", false, "\"Level_Crossroads\""},
    };
    // The process id keeps parallel runs of this binary from sharing a folder.
    const fs::path root = fs::temp_directory_path() / ("vantorr_level_content_" + std::to_string(::getpid()));
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* folder : {"levels", "strings"})
            fs::copy(fs::path(VANTORR_CONTENT_DIR) / folder, root / folder, fs::copy_options::recursive);
        c.breakIt(root);

        PackageWriter package;
        SourceErrors errors;
        EXPECT_FALSE(ContentCompiler::Compile(root.string(), package, errors));
        // The expected path is built under the same root, so it compares equal to the file that
        // the compiler reports.
        const std::string file = (root / c.file).string();
        bool found = false;
        for (const SourceError& error : errors)
        {
            // A line of 0 or less counts as no line, so cases without a line also fail when a line
            // is reported.
            found = found || (error.file == file && (error.line > 0) == c.hasLine &&
                              error.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << (errors.empty() ? std::string("no fault") : errors.front().Describe());
    }
    fs::remove_all(root);
    ClassRegistry::Destroy();
}

} // namespace
