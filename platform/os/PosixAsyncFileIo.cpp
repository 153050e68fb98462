/*
 * Serves asynchronous file reads on Linux by queuing jobs under one mutex for a single worker
 * thread, which runs each with pread and posts the result to a finished queue. Files are opened
 * synchronously; reads and closes go through Submit. Callbacks arrive only when the caller runs
 * RunCompletions, and they run on the caller's thread. The worker takes jobs in submission order,
 * so a close queued after a read runs only once that read is done. Destruction sets the stop flag
 * and joins the worker, which first works through every job still queued.
 */
#include "platform/os/PosixAsyncFileIo.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Platform
{

// m_worker is the last member, so the mutex, condition variable and queues are constructed before
// the thread starts using them.
PosixAsyncFileIo::PosixAsyncFileIo() : m_worker([this] { WorkerMain(); }) {}

PosixAsyncFileIo::~PosixAsyncFileIo()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

bool PosixAsyncFileIo::GetCurrentDirectory(std::string& directory)
{
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof(buffer)) == nullptr)
        return false;
    directory = buffer;
    return true;
}

bool PosixAsyncFileIo::GetSectorSize(const std::string& directory, uint32_t& sectorSize)
{
    struct statvfs info
    {
    };
    if (statvfs(directory.c_str(), &info) != 0)
        return false;
    // Reads go through the page cache, so the size only shapes the read
    // windows: the file system's block size when it is a power of two that
    // divides a window, else the classic 512-byte sector (network file
    // systems report blocks of a megabyte).
    const unsigned long block = info.f_bsize;
    // For example, 4096 passes; 1048576 exceeds the cap and 3000 is not a power of two, so both
    // give 512.
    const bool usable = block >= 512 && block <= 65536 && (block & (block - 1)) == 0;
    sectorSize = usable ? static_cast<uint32_t>(block) : 512u;
    return true;
}

void* PosixAsyncFileIo::AllocatePages(size_t size)
{
    // Anonymous private mappings are page-aligned and zero-filled; MAP_FAILED is turned into
    // nullptr.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void PosixAsyncFileIo::FreePages(void* memory, size_t size)
{
    if (memory != nullptr)
        munmap(memory, size);
}

AsyncFileIo::FileId PosixAsyncFileIo::Open(const char* path)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never
    // come; anything but a regular file is refused once it is open.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        const int error = errno;
        const char* why = error == ENOENT || error == ENOTDIR ? "missing"
                          : error == EACCES || error == EPERM ? "not readable"
                                                              : std::strerror(error);
        std::fprintf(stderr, "file: cannot open %s: %s\n", path, why);
        return kInvalidFile;
    }
    struct stat info
    {
    };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        std::fprintf(stderr, "file: cannot open %s: not a regular file\n", path);
        ::close(fd);
        return kInvalidFile;
    }
    // Once the file is known to be regular, blocking mode is restored so the worker's reads wait
    // for data as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // The descriptor itself serves as the FileId, which GetFileSize and the worker cast back to
    // int.
    return fd;
}

void PosixAsyncFileIo::Close(FileId file)
{
    if (file == kInvalidFile)
        return;
    // A close is queued behind any reads already submitted, so the descriptor stays open until
    // they finish.
    Job job;
    job.close = true;
    job.file = file;
    Submit(std::move(job));
}

bool PosixAsyncFileIo::GetFileSize(FileId file, uint64_t& size)
{
    struct stat info
    {
    };
    if (file == kInvalidFile || fstat(static_cast<int>(file), &info) != 0 || info.st_size < 0)
        return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool PosixAsyncFileIo::FileExists(const char* path)
{
    struct stat info
    {
    };
    return path != nullptr && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixAsyncFileIo::StartRead(FileId file, void* memory, uint32_t length, uint64_t offset,
                                 ReadCompletion completion)
{
    // pread takes a signed off_t, so offsets above INT64_MAX are refused before anything is
    // queued.
    if (file == kInvalidFile || memory == nullptr || offset > static_cast<uint64_t>(INT64_MAX))
        return false;
    Job job;
    job.file = file;
    job.memory = memory;
    job.length = length;
    job.offset = offset;
    job.completion = std::move(completion);
    return Submit(std::move(job));
}

bool PosixAsyncFileIo::Submit(Job job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Once stopping, nothing more is queued and the caller gets false, so no job arrives after
        // the worker may have left.
        if (m_stopping)
            return false;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
    return true;
}

void PosixAsyncFileIo::RunCompletions()
{
    std::deque<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping lets the completions run outside the lock, so a completion can call StartRead
        // without deadlocking on the non-recursive mutex. Results finished meanwhile wait for the
        // next call.
        finished.swap(m_finished);
    }
    for (Finished& item : finished)
        item.completion(item.error, item.transferred);
}

void PosixAsyncFileIo::WorkerMain()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Jobs keep being taken while stopping; the worker leaves only when the queue is
            // empty.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }

        const int fd = static_cast<int>(job.file);
        if (job.close)
        {
            ::close(fd);
            continue;
        }

        // Read until the window is full, the file ends or the disk reports an error.
        Finished done;
        auto* target = static_cast<unsigned char*>(job.memory);
        while (done.transferred < job.length)
        {
            // pread reads at an explicit offset without moving any shared file position, and each
            // retry asks only for the bytes still missing.
            const ssize_t got = pread(fd, target + done.transferred, job.length - done.transferred,
                                      static_cast<off_t>(job.offset + done.transferred));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                // If errno is somehow 0, EIO is reported instead, so the completion never sees an
                // error of 0 for a failed read.
                done.error = errno != 0 ? errno : EIO;
                break;
            }
            // End of file ends the loop with error 0 and a short count. For example, a 65536-byte
            // read at offset 65536 of a 100000-byte file reports 34464.
            if (got == 0)
                break;
            done.transferred += static_cast<uint32_t>(got);
        }
        done.completion = std::move(job.completion);

        // The result is queued under the lock and reaches its completion only at the next
        // RunCompletions.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished.push_back(std::move(done));
    }
}

} // namespace Platform
