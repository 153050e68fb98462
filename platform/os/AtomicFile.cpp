/*
 * Writes the data to a temporary file beside the target, named with the process id. WriteAll loops
 * over partial writes, fsync makes the bytes durable before rename swaps the file in, and
 * SyncFolderOf then flushes the folder so the rename itself is recorded on the disk.
 */
#include "platform/os/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Platform
{
namespace
{

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // a/b.cfg syncs folder a, /b.cfg syncs /, and b.cfg syncs the current folder.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size)
{
    // Keeping the temporary in the same folder keeps rename within one file system, where it is a
    // single replace. The pid keeps two processes from writing the same temporary.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok)
        ok = rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

} // namespace Platform
