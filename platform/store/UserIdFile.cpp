/*
 * Loads the local user's 64-bit id from a text file, or draws and saves one when the file is
 * missing or damaged. ReadId sorts the file into valid, missing or damaged through ParseId.
 * LoadOrCreateUserId then moves a damaged file aside, picks an id (the sole user folder's after
 * damage, else a random one) and saves it with CreateIdFile, which succeeds only if no file exists
 * yet. When another process wins that race, the next round reads that process's file.
 */
#include "platform/store/UserIdFile.h"

#include "platform/os/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{

constexpr size_t kDigits = 16;

uint64_t DrawRandomId()
{
    uint64_t id = 0;
    // ParseId rejects zero, so the draw repeats until it is non-zero.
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
    // One trailing line break is allowed: "00000000000000ff\n" (17 bytes) is cut to 16 digits and
    // parses to 255; uppercase digits, other lengths and a value of zero fail.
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

namespace
{

enum class ReadOutcome
{
    Valid,
    Missing,
    Damaged,
};

ReadOutcome ReadId(const std::string& path, uint64_t& id)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Damaged;
    // Two bytes more than an id with its line break, so a longer file fills all 18 and ParseId
    // rejects the length.
    char text[kDigits + 2];
    size_t length = 0;
    for (;;)
    {
        const ssize_t got = read(fd, text + length, sizeof(text) - length);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file or an error stops reading; ParseId then judges what arrived, so a read error
        // counts as Damaged.
        if (got <= 0)
            break;
        length += static_cast<size_t>(got);
        if (length == sizeof(text))
            break;
    }
    close(fd);
    return ParseId(text, length, id) ? ReadOutcome::Valid : ReadOutcome::Damaged;
}

// Saves the id under path unless a file is there already: the whole text
// goes to a temporary of this call's own, flushed, then linked to the name
// (a link never replaces a file). False with errno EEXIST when another copy
// of the game got there first.
bool CreateIdFile(const std::string& path, uint64_t id)
{
    uint64_t tag = 0;
    if (getrandom(&tag, sizeof(tag), 0) != static_cast<ssize_t>(sizeof(tag)))
        tag = DrawRandomId();
    // The pid and a random tag make the temporary's name this call's own, and O_EXCL below refuses
    // to reuse a leftover file.
    const std::string temporary = path + ".new" + std::to_string(getpid()) + "-" + UserIdText(tag);
    const std::string text = UserIdText(id) + "\n";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    int error = 0;
    // link fails with EEXIST when path exists, so an id already saved is never overwritten.
    if (ok && link(temporary.c_str(), path.c_str()) != 0)
    {
        error = errno;
        ok = false;
    }
    // The temporary name is removed in every case once opened; on success path keeps its own link
    // to the data.
    unlink(temporary.c_str());
    if (ok)
    {
        // Syncing the folder makes the new name durable, not just the file's bytes.
        const int folder = open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0)
        {
            fsync(folder);
            close(folder);
        }
    }
    // Failures before link leave errno 0, which the caller does not take for EEXIST.
    errno = error;
    return ok;
}

// The id of the one user folder in the data folder; 0 when there is none or
// more than one.
uint64_t OnlyUserFolder(const std::string& dataRoot)
{
    DIR* folder = opendir(dataRoot.c_str());
    if (folder == nullptr)
        return 0;
    uint64_t found = 0;
    int count = 0;
    while (const dirent* entry = readdir(folder))
    {
        uint64_t id = 0;
        struct stat info
        {
        };
        const std::string path = dataRoot + "/" + entry->d_name;
        if (ParseId(entry->d_name, std::strlen(entry->d_name), id) && stat(path.c_str(), &info) == 0 &&
            S_ISDIR(info.st_mode))
        {
            found = id;
            ++count;
        }
    }
    closedir(folder);
    return count == 1 ? found : 0;
}

} // namespace

UserIdResult LoadOrCreateUserId(const std::string& dataRoot, uint64_t& id)
{
    const std::string path = UserIdFilePath(dataRoot);
    bool recovered = false;
    // A few rounds: a file another copy links meanwhile is read on the next.
    for (int round = 0; round < 3; ++round)
    {
        switch (ReadId(path, id))
        {
        case ReadOutcome::Valid:
            return recovered ? UserIdResult::Recovered : UserIdResult::Loaded;
        case ReadOutcome::Damaged:
        {
            const std::string kept = path + ".damaged";
            // ENOENT means another process already moved the file away, so this goes on as for a
            // missing file; rename replaces an older user-id.damaged.
            if (rename(path.c_str(), kept.c_str()) != 0 && errno != ENOENT)
                return UserIdResult::Damaged;
            std::fprintf(stderr, "store: the user id file %s was damaged; it was kept as %s\n", path.c_str(),
                         kept.c_str());
            recovered = true;
            break;
        }
        case ReadOutcome::Missing:
            break;
        }

        if (!MakeFolders(dataRoot))
            return UserIdResult::NotSaved;
        // After damage the only user folder's id is reused so progress stays reachable; with none
        // or several, OnlyUserFolder gives 0 and a random id is drawn.
        uint64_t fresh = recovered ? OnlyUserFolder(dataRoot) : 0;
        if (fresh == 0)
            fresh = DrawRandomId();
        if (CreateIdFile(path, fresh))
        {
            id = fresh;
            return recovered ? UserIdResult::Recovered : UserIdResult::Created;
        }
        // EEXIST means another copy created the file meanwhile; the next round reads it.
        if (errno != EEXIST)
            return UserIdResult::NotSaved;
    }
    return UserIdResult::NotSaved;
}

} // namespace Platform
