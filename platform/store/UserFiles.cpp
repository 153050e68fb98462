/*
 * Checks and reads user files on a POSIX file system: names, sizes and prefixes of regular files,
 * free disk space, and the achievements text of one name per line. The functions share no state
 * and report failure through their result.
 */
#include "platform/store/UserFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Platform
{

namespace
{
bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}
} // namespace

bool IsUserFileName(const std::string& name)
{
    // The leading '.' rule also refuses "." and "..", the only names made of these characters that
    // step out of the folder.
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    for (char c : name)
        if (!IsNameCharacter(c))
            return false;
    return true;
}

bool GetRegularFileSize(const std::string& path, uint32_t& size)
{
    struct stat info;
    // st_size is a signed off_t; negative sizes and those past UINT32_MAX are refused before the
    // narrowing cast.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<uint64_t>(info.st_size) > UINT32_MAX)
        return false;
    size = static_cast<uint32_t>(info.st_size);
    return true;
}

uint32_t ReadFilePrefix(const std::string& path, void* buffer, uint32_t capacity)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat info;
    uint32_t done = 0;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    {
        // read may return less than asked, so this loops until capacity or end of file; EINTR
        // retries, and any other error reports 0.
        while (done < capacity)
        {
            const ssize_t got = read(fd, static_cast<char*>(buffer) + done, capacity - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                done = 0;
                break;
            }
            if (got == 0)
                break;
            done += static_cast<uint32_t>(got);
        }
    }
    close(fd);
    return done;
}

bool GetFreeBytes(const std::string& folder, uint64_t& bytes)
{
    struct statvfs info;
    if (statvfs(folder.c_str(), &info) != 0)
        return false;
    // f_bavail counts blocks free to unprivileged users, in units of f_frsize: 1000 blocks of 4096
    // bytes give 4096000.
    bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
    return true;
}

bool ParseAchievementNames(const std::string& text, std::vector<std::string>& names)
{
    names.clear();
    if (text.size() > kMaxAchievementFileBytes)
        return false;
    size_t start = 0;
    // Empty text gives true and no names; "a\nb" fails because its last line has no break.
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return false; // every line ends in a line break
        std::string name = text.substr(start, end - start);
        if (!IsUserFileName(name))
            return false;
        names.push_back(std::move(name));
        start = end + 1;
    }
    return true;
}

std::string FormatAchievementNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

} // namespace Platform
