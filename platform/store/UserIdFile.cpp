#include "platform/store/UserIdFile.h"

#include "platform/os/AtomicFile.h"
#include "platform/os/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace Platform
{
namespace
{

constexpr size_t kDigits = 16;

uint64_t DrawRandomId()
{
    uint64_t id = 0;
    while (id == 0)
    {
        if (getrandom(&id, sizeof(id), 0) != static_cast<ssize_t>(sizeof(id)))
        {
            // No kernel randomness: the clock and the process id still make
            // ids that differ between users of one machine.
            timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            id = (static_cast<uint64_t>(now.tv_sec) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
                 (static_cast<uint64_t>(getpid()) << 16);
        }
    }
    return id;
}

bool ParseId(const char* text, size_t length, uint64_t& id)
{
    if (length == kDigits + 1 && text[kDigits] == '\n')
        length = kDigits;
    if (length != kDigits)
        return false;
    uint64_t value = 0;
    for (size_t i = 0; i < kDigits; ++i)
    {
        const char c = text[i];
        uint64_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint64_t>(c - 'a' + 10);
        else
            return false;
        value = value << 4 | digit;
    }
    if (value == 0)
        return false;
    id = value;
    return true;
}

} // namespace

std::string UserIdFilePath(const std::string& dataRoot)
{
    return dataRoot + "/user-id";
}

std::string UserIdText(uint64_t id)
{
    char text[kDigits + 1];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(id));
    return text;
}

UserIdResult LoadOrCreateUserId(const std::string& dataRoot, uint64_t& id)
{
    const std::string path = UserIdFilePath(dataRoot);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
    {
        char text[kDigits + 2];
        size_t length = 0;
        for (;;)
        {
            const ssize_t got = read(fd, text + length, sizeof(text) - length);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            length += static_cast<size_t>(got);
            if (length == sizeof(text))
                break;
        }
        close(fd);
        return ParseId(text, length, id) ? UserIdResult::Loaded : UserIdResult::Damaged;
    }
    if (errno != ENOENT)
        return UserIdResult::Damaged;

    if (!MakeFolders(dataRoot))
        return UserIdResult::NotSaved;
    const uint64_t fresh = DrawRandomId();
    const std::string text = UserIdText(fresh) + "\n";
    if (!WriteFileAtomically(path, text.data(), text.size()))
        return UserIdResult::NotSaved;
    id = fresh;
    return UserIdResult::Created;
}

} // namespace Platform
