/*
 * Tests the user-folder lookups against environment variables that are set for a scope, and the
 * folder and atomic-write helpers against a temporary folder. GetUserDataRoot takes an absolute
 * XDG_DATA_HOME first and HOME/.local/share second, and gives an empty string when neither is set.
 * The runtime folder falls back to a folder in /tmp named with the user id. WriteFileAtomically
 * must replace whole contents, including with zero bytes, and leave no temporary file behind.
 */
#include "platform/os/UserFolders.h"
#include "platform/os/AtomicFile.h"

#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string ReadAll(const std::string& path)
{
    // Binary mode, so the bytes compared are exactly the bytes written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(UserFolders, DataRootFollowsXdgDataHomeThenHome)
{
    {
        ScopedEnvironment data("XDG_DATA_HOME", "/data/home");
        ScopedEnvironment home("HOME", "/home/ann");
        EXPECT_EQ(Platform::GetUserDataRoot(), "/data/home/vantorr");
    }
    {
        // A relative XDG path does not count.
        ScopedEnvironment data("XDG_DATA_HOME", "relative/data");
        // XDG_DATA_HOME is set here, but HOME decides because the XDG value is relative.
        ScopedEnvironment home("HOME", "/home/ann");
        EXPECT_EQ(Platform::GetUserDataRoot(), "/home/ann/.local/share/vantorr");
    }
    {
        ScopedEnvironment data("XDG_DATA_HOME", nullptr);
        ScopedEnvironment home("HOME", nullptr);
        // With both variables unset there is no root, and the result is empty rather than a guess.
        EXPECT_EQ(Platform::GetUserDataRoot(), "");
    }
}

TEST(UserFolders, RuntimeFolderFallsBackToAUserFolderInTmp)
{
    {
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(Platform::GetUserRuntimeFolder(), "/run/user/1000/vantorr");
    }
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(Platform::GetUserRuntimeFolder(), "/tmp/vantorr-" + std::to_string(getuid()));
}

TEST(UserFolders, OsUserNameIsKnown)
{
    EXPECT_FALSE(Platform::GetOsUserName().empty());
}

TEST(UserFolders, MakesNestedFoldersAndRejectsAFileInTheWay)
{
    ScopedTempFolder temp;
    const std::string nested = temp.Path() + "/a/b/c";
    EXPECT_TRUE(Platform::MakeFolders(nested));
    // Calling it again on a folder that already exists still succeeds, as does MakePrivateFolder
    // on that folder.
    EXPECT_TRUE(Platform::MakeFolders(nested));
    EXPECT_TRUE(Platform::MakePrivateFolder(nested));

    const std::string file = temp.Path() + "/file";
    ASSERT_TRUE(Platform::WriteFileAtomically(file, "x", 1));
    // A plain file at the path, or standing where a parent folder should be, makes the call fail.
    EXPECT_FALSE(Platform::MakeFolders(file));
    EXPECT_FALSE(Platform::MakeFolders(file + "/below"));
}

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaries)
{
    ScopedTempFolder temp;
    const std::string path = temp.Path() + "/settings.dat";
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "first", 5));
    EXPECT_EQ(ReadAll(path), "first");
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "second!", 7));
    EXPECT_EQ(ReadAll(path), "second!");
    // Zero bytes still replace the old contents and leave an empty file.
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "", 0));
    EXPECT_EQ(ReadAll(path), "");

    // The temporary name is the target plus ".tmp" and the process id; it must be gone after each
    // successful write.
    EXPECT_NE(access((path + ".tmp" + std::to_string(getpid())).c_str(), F_OK), 0);
}

TEST(AtomicFile, FailsInAMissingFolder)
{
    ScopedTempFolder temp;
    // The parent folder is not created on the way, so the write fails.
    EXPECT_FALSE(Platform::WriteFileAtomically(temp.Path() + "/missing/file", "x", 1));
}

} // namespace
