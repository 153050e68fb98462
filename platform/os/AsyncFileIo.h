#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Platform
{

// The operating-system services behind the engine's asynchronous file system:
// synchronous open, close, size and existence queries, page allocation for the
// read windows, and overlapped reads whose completions run on the main thread.
//
// Contract of the reads: at most the reads the caller started are in flight;
// each started read completes exactly once, and its completion runs only inside
// RunCompletions, on the thread that calls it, in the order the reads finished.
class AsyncFileIo
{
public:
    // A pointer-sized platform file handle; kInvalidFile when an open failed.
    using FileId = intptr_t;
    static constexpr FileId kInvalidFile = -1;

    // error is 0 on success, else the platform's error number; transferred is
    // the number of bytes placed at the read's memory (fewer than asked at the
    // end of the file).
    using ReadCompletion = std::function<void(int error, uint32_t transferred)>;

    virtual ~AsyncFileIo() = default;

    // The process's current directory as UTF-8 text; false when it can't be had.
    virtual bool GetCurrentDirectory(std::string& directory) = 0;

    // The bytes per sector of the disk that holds the folder; false on failure.
    virtual bool GetSectorSize(const std::string& directory, uint32_t& sectorSize) = 0;

    // Committed, page-aligned memory of size bytes, or null; FreePages gives it back.
    virtual void* AllocatePages(size_t size) = 0;
    virtual void FreePages(void* memory, size_t size) = 0;

    // Opens an existing file for reading (shared, sequential); kInvalidFile on failure.
    virtual FileId Open(const char* path) = 0;

    // Closes the file once any read of it still in flight has finished.
    virtual void Close(FileId file) = 0;

    virtual bool GetFileSize(FileId file, uint64_t& size) = 0;

    // True when a file (not a folder) exists at the path.
    virtual bool FileExists(const char* path) = 0;

    // Starts reading length bytes at offset into memory. False when the read
    // could not be started; the completion is then never called.
    virtual bool StartRead(FileId file, void* memory, uint32_t length, uint64_t offset,
                           ReadCompletion completion) = 0;

    // Runs the completions of the reads that have finished since the last call,
    // without waiting for reads still under way.
    virtual void RunCompletions() = 0;
};

} // namespace Platform
