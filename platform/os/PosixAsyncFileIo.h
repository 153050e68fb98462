#pragma once

#include "platform/os/AsyncFileIo.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Platform
{

// Linux implementation: reads run as pread on one worker thread, which queues
// each finished read for the main thread; RunCompletions drains that queue.
// Closes go through the same worker so that a file is never closed under a read.
class PosixAsyncFileIo : public AsyncFileIo
{
public:
    PosixAsyncFileIo();
    ~PosixAsyncFileIo() override;

    PosixAsyncFileIo(const PosixAsyncFileIo&) = delete;
    PosixAsyncFileIo& operator=(const PosixAsyncFileIo&) = delete;

    bool GetCurrentDirectory(std::string& directory) override;
    bool GetSectorSize(const std::string& directory, uint32_t& sectorSize) override;
    void* AllocatePages(size_t size) override;
    void FreePages(void* memory, size_t size) override;
    FileId Open(const char* path) override;
    void Close(FileId file) override;
    bool GetFileSize(FileId file, uint64_t& size) override;
    bool FileExists(const char* path) override;
    bool StartRead(FileId file, void* memory, uint32_t length, uint64_t offset,
                   ReadCompletion completion) override;
    void RunCompletions() override;

private:
    struct Job
    {
        bool close = false;
        FileId file = kInvalidFile;
        void* memory = nullptr;
        uint32_t length = 0;
        uint64_t offset = 0;
        ReadCompletion completion;
    };

    struct Finished
    {
        int error = 0;
        uint32_t transferred = 0;
        ReadCompletion completion;
    };

    void WorkerMain();
    bool Submit(Job job);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<Finished> m_finished;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace Platform
