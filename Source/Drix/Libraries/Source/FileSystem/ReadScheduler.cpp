#include "FileSystem/ReadScheduler.h"

#include "FileSystem/FileHandle.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

ReadScheduler::ReadScheduler(Platform::AsyncFileIo& io, uint32_t sectorSize)
    : m_io(io), m_sectorSize(sectorSize)
{
    for (ReadBuffer& buffer : m_buffers)
    {
        buffer.memory = static_cast<uint8_t*>(m_io.AllocatePages(kBufferSize));
        if (buffer.memory == nullptr)
            m_ok = false;
    }
}

ReadScheduler::~ReadScheduler()
{
    // A platform read may still be writing into a buffer: let it finish (for a
    // bounded time) before the memory goes back. Should it never finish, the
    // buffers are left allocated rather than freed under the read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_inFlightBuffer != nullptr && std::chrono::steady_clock::now() < deadline)
    {
        m_inFlightRequest = nullptr;
        m_queue.Clear();
        m_io.RunCompletions();
        if (m_inFlightBuffer != nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_inFlightBuffer != nullptr)
        return;
    for (ReadBuffer& buffer : m_buffers)
        m_io.FreePages(buffer.memory, kBufferSize);
}

void ReadScheduler::Queue(FileHandle& file, FileReadResult& result, uint32_t fileSize)
{
    const bool wasEmpty = m_queue.IsEmpty();
    ReadRequest request;
    request.result = &result;
    request.file = &file;
    request.destination = static_cast<uint8_t*>(result.destination);
    request.fileSize = fileSize;
    m_queue.PushBack(request);
    if (wasEmpty)
        StartHeadIfIdle();
}

void ReadScheduler::StartHeadIfIdle()
{
    if (m_queue.IsEmpty() || m_inFlightBuffer != nullptr)
        return;
    ReadRequest& head = m_queue.Front();
    if (head.started)
        return;
    // A read begins where the file's earlier reads, in request order, ended.
    head.start = head.position = head.file->m_position;
    head.started = true;
    Issue(head);
}

ReadBuffer* ReadScheduler::FindFreeBuffer()
{
    for (ReadBuffer& buffer : m_buffers)
    {
        if (!buffer.reading && buffer.users == 0)
            return &buffer;
    }
    return nullptr;
}

void ReadScheduler::Issue(ReadRequest& request)
{
    // Nothing of the file lies at or beyond its end: the read ends short here
    // rather than delivering whatever a buffer holds.
    if (!m_ok || request.position >= request.fileSize)
    {
        CompleteHead();
        return;
    }

    const uint32_t windowStart = request.position / kBufferSize * kBufferSize;
    uint64_t windowEnd = std::min<uint64_t>(uint64_t(windowStart) + kBufferSize, request.fileSize);
    windowEnd = (windowEnd + m_sectorSize - 1) / m_sectorSize * m_sectorSize;
    const uint32_t windowLength = static_cast<uint32_t>(windowEnd - windowStart);

    for (ReadBuffer& buffer : m_buffers)
    {
        if (buffer.valid && !buffer.reading && buffer.file == request.file && buffer.offset == windowStart &&
            buffer.length == windowLength)
        {
            ++buffer.users;
            request.buffer = &buffer;
            CompleteWindow(request);
            return;
        }
    }

    ReadBuffer* buffer = FindFreeBuffer();
    if (buffer == nullptr)
    {
        CopyOutFinished();
        buffer = FindFreeBuffer();
    }
    if (buffer == nullptr)
    {
        CompleteHead();
        return;
    }

    // The buffer's old window is gone from the moment the new read starts.
    buffer->reading = true;
    buffer->valid = false;
    buffer->file = request.file;
    buffer->offset = windowStart;
    buffer->length = windowLength;
    request.buffer = buffer;
    m_inFlightBuffer = buffer;
    m_inFlightRequest = &request;

    const bool started =
        m_io.StartRead(request.file->GetOsHandle(), buffer->memory, windowLength, windowStart,
                       [this](int error, uint32_t transferred) { OnPlatformReadDone(error, transferred); });
    if (!started)
    {
        buffer->reading = false;
        buffer->file = nullptr;
        m_inFlightBuffer = nullptr;
        m_inFlightRequest = nullptr;
        CompleteHead();
    }
}

void ReadScheduler::OnPlatformReadDone(int error, uint32_t transferred)
{
    ReadBuffer* buffer = m_inFlightBuffer;
    ReadRequest* request = m_inFlightRequest;
    m_inFlightBuffer = nullptr;
    m_inFlightRequest = nullptr;
    if (buffer == nullptr)
        return;

    if (request == nullptr)
    {
        // The file was closed while its read ran; the request is already failed.
        buffer->reading = false;
        buffer->file = nullptr;
        StartHeadIfIdle();
        return;
    }

    // The window must hold every byte of the file it covers; what lies beyond
    // the end of the file is zeroed so no earlier window's bytes remain there.
    const uint32_t expected = std::min(buffer->length, request->fileSize - buffer->offset);
    if (error != 0 || transferred < expected)
    {
        buffer->reading = false;
        buffer->file = nullptr;
        CompleteHead();
        return;
    }
    if (transferred < buffer->length)
        std::memset(buffer->memory + transferred, 0, buffer->length - transferred);
    CompleteWindow(*request);
}

void ReadScheduler::CompleteWindow(ReadRequest& request)
{
    ReadBuffer& buffer = *request.buffer;
    if (buffer.reading)
    {
        ++buffer.users;
        buffer.reading = false;
        buffer.valid = true;
    }

    m_finished.PushBack(request);

    const uint64_t readEnd = uint64_t(request.start) + request.result->bytesToRead;
    const uint64_t available =
        std::min({uint64_t(buffer.offset) + kBufferSize, readEnd, uint64_t(request.fileSize)});
    const uint32_t delivered = available > request.position ? uint32_t(available - request.position) : 0;
    request.destination += delivered;
    request.file->m_position += delivered;
    request.position += delivered;

    if (delivered > 0 && request.position < readEnd)
        Issue(request);
    else
        CompleteHead();

    CopyOutFinished();
}

void ReadScheduler::CompleteHead()
{
    ReadRequest& head = m_queue.Front();
    head.result->bytesRead = head.position - head.start;
    head.result->done = true;
    m_queue.Erase(m_queue.begin());
    StartHeadIfIdle();
}

void ReadScheduler::CopyOutFinished()
{
    // Copies may be appended while this runs (a later window completing), so walk by index.
    for (size_t i = 0; i < m_finished.Size(); ++i)
    {
        const ReadRequest copy = m_finished[i];
        ReadBuffer& buffer = *copy.buffer;
        const uint64_t readEnd = uint64_t(copy.start) + copy.result->bytesToRead;
        const uint64_t available =
            std::min({uint64_t(buffer.offset) + kBufferSize, readEnd, uint64_t(copy.fileSize)});
        if (available > copy.position)
        {
            std::memcpy(copy.destination, buffer.memory + (copy.position - buffer.offset),
                        size_t(available - copy.position));
        }
        --buffer.users;
    }
    m_finished.Clear();
}

void ReadScheduler::ForgetFile(const FileHandle& file)
{
    for (ReadBuffer& buffer : m_buffers)
    {
        if (buffer.file == &file)
        {
            buffer.valid = false;
            if (!buffer.reading)
                buffer.file = nullptr;
        }
    }

    bool headRemoved = false;
    for (auto it = m_queue.begin(); it != m_queue.end();)
    {
        ReadRequest& request = *it;
        if (request.file != &file)
        {
            ++it;
            continue;
        }
        if (&request == m_inFlightRequest)
            m_inFlightRequest = nullptr;
        request.result->bytesRead = request.position - request.start;
        request.result->done = true;
        request.result->file = nullptr;
        headRemoved = headRemoved || it == m_queue.begin();
        it = m_queue.Erase(it);
    }
    if (headRemoved)
        StartHeadIfIdle();
}
