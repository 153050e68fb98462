/*
 * Finds the user's name and the per-user data and runtime folders from the environment and the
 * password database, and creates chains of folders. The lookups only build strings. MakeFolders
 * and MakePrivateFolder touch the file system, and MakePrivateFolder runs MakeFolders first, then
 * checks only the last folder.
 */
#include "platform/os/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{

constexpr const char* kGameFolder = "vantorr";

// Unset, empty or relative values all come back as an empty string, which the callers read as "not
// set".
std::string AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return std::string();
    return value;
}

bool MakeOneFolder(const std::string& path, mode_t mode)
{
    // A failed mkdir still succeeds when errno is EEXIST and the entry is a directory. A folder
    // made earlier, or by another process meanwhile, is accepted; a file with that name is not.
    if (mkdir(path.c_str(), mode) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string GetOsUserName()
{
    // sysconf may report no limit (-1); the fixed fallback then sizes the buffer for the reentrant
    // lookup.
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufferSize <= 0)
        bufferSize = 16384;
    std::string buffer(static_cast<size_t>(bufferSize), '\0');
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user != nullptr ? user : std::string();
}

std::string GetUserDataRoot()
{
    std::string base = AbsoluteVariable("XDG_DATA_HOME");
    if (base.empty())
    {
        const std::string home = AbsoluteVariable("HOME");
        if (home.empty())
            return std::string();
        base = home + "/.local/share";
    }
    return base + "/" + kGameFolder;
}

std::string GetUserRuntimeFolder()
{
    const std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    if (!runtime.empty())
        return runtime + "/" + kGameFolder;
    // Without XDG_RUNTIME_DIR the uid keeps users apart: uid 1000 gives /tmp/<game folder>-1000.
    return std::string("/tmp/") + kGameFolder + "-" + std::to_string(getuid());
}

bool MakeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    // The search starts at 1 so a leading slash gives no empty prefix. For "/a/b/c", "/a" and
    // "/a/b" are made with 0755, then "/a/b/c" with 0700.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        if (!MakeOneFolder(path.substr(0, slash), 0755))
            return false;
    }
    return MakeOneFolder(path, 0700);
}

bool MakePrivateFolder(const std::string& path)
{
    if (!MakeFolders(path))
        return false;
    struct stat info;
    // lstat, not stat: a symbolic link at the path fails the S_ISDIR test instead of being
    // followed.
    if (lstat(path.c_str(), &info) != 0)
        return false;
    // A folder that already existed keeps its mode, so any group or other permission bit fails
    // here even when MakeFolders succeeded.
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

} // namespace Platform
