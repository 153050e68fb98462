#pragma once

#include "Core/List.h"
#include "Core/Vector.h"
#include "FileSystem/FileResult.h"
#include "platform/os/AsyncFileIo.h"

#include <cstdint>

class FileHandle;

// One of the page-aligned window buffers. A buffer is free (not reading, no
// users), reading (a platform read into it is under way), or holds the valid
// window named by its key until it is taken for another window or its file closes.
struct ReadBuffer
{
    uint8_t* memory = nullptr;
    int users = 0;
    bool reading = false;
    bool valid = false;
    const FileHandle* file = nullptr;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// One read that needs the window buffers, from FileSystem::Read until it completes.
struct ReadRequest
{
    FileReadResult* result = nullptr;
    FileHandle* file = nullptr;
    uint8_t* destination = nullptr;
    ReadBuffer* buffer = nullptr;
    uint32_t start = 0;
    uint32_t position = 0;
    uint32_t fileSize = 0;
    bool started = false;
};

// Serves reads strictly in request order, one platform read at a time, always
// in whole windows of kBufferSize bytes aligned to kBufferSize; a window still
// held in a buffer is served from memory without touching the disk.
class ReadScheduler
{
public:
    static constexpr uint32_t kBufferCount = 2;
    static constexpr uint32_t kBufferSize = 65536;

    // The memory of the buffers is taken from io at once. Ok() is false when
    // that failed; the scheduler then fails every read.
    ReadScheduler(Platform::AsyncFileIo& io, uint32_t sectorSize);
    ~ReadScheduler();

    ReadScheduler(const ReadScheduler&) = delete;
    ReadScheduler& operator=(const ReadScheduler&) = delete;

    bool Ok() const { return m_ok; }

    // Queues a read of result.bytesToRead bytes into result.destination from the
    // file's position; starts it at once when nothing else is queued. The result
    // is marked done when the read completes, possibly before this returns.
    void Queue(FileHandle& file, FileReadResult& result, uint32_t fileSize);

    // Forgets the file's windows and fails its queued reads (with the bytes
    // delivered so far) so that nothing refers to the handle after it is gone.
    void ForgetFile(const FileHandle& file);

    const ReadBuffer& GetBuffer(uint32_t index) const { return m_buffers[index]; }

private:
    void StartHeadIfIdle();
    void Issue(ReadRequest& request);
    void OnPlatformReadDone(int error, uint32_t transferred);
    void CompleteWindow(ReadRequest& request);
    void CompleteHead();
    void CopyOutFinished();
    ReadBuffer* FindFreeBuffer();

    Platform::AsyncFileIo& m_io;
    uint32_t m_sectorSize;
    bool m_ok = true;
    ReadBuffer m_buffers[kBufferCount];
    // Requests in order; list nodes keep their addresses, which the read in
    // flight refers to.
    List<ReadRequest> m_queue;
    Vector<ReadRequest> m_finished;

    // The one platform read under way: its buffer and the request it serves
    // (null when that request's file was closed while the read ran).
    ReadBuffer* m_inFlightBuffer = nullptr;
    ReadRequest* m_inFlightRequest = nullptr;
};
