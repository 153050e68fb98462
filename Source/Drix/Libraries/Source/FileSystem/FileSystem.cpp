#include "FileSystem/FileSystem.h"

#include "Core/FatalError.h"
#include "Core/Format.h"
#include "FileSystem/FileOperation.h"
#include "FileSystem/ReadScheduler.h"
#include "platform/os/PosixAsyncFileIo.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

class ReadOperation : public TypedFileOperation<FileReadResult>
{
public:
    using TypedFileOperation<FileReadResult>::TypedFileOperation;

protected:
    void OnFinished() override
    {
        const FileReadResult& result = ResultForCheck();
        if (result.bytesRead < result.bytesToRead)
        {
            Format message("File read error. BytesRead: {0}, BytesToRead: {1}");
            message << result.bytesRead << result.bytesToRead;
            FatalError(5, message.CStr());
        }
    }
};

struct FileSystemState
{
    std::unique_ptr<Platform::AsyncFileIo> ownedIo;
    Platform::AsyncFileIo* io = nullptr;
    std::unique_ptr<ReadScheduler> scheduler;
    std::vector<std::unique_ptr<FileOperation>> operations;
    std::vector<std::unique_ptr<FileHandle>> openFiles;
    uint32_t nextSerial = 1;
    int updateDepth = 0;
};

FileSystemState* g_state = nullptr;

template <typename Operation> Operation& AddOperation(std::unique_ptr<Operation> operation)
{
    Operation& added = *operation;
    g_state->operations.push_back(std::move(operation));
    return added;
}

bool IsOpen(const FileHandle* file)
{
    return file != nullptr && std::any_of(g_state->openFiles.begin(), g_state->openFiles.end(),
                                          [file](const auto& open) { return open.get() == file; });
}

void Start(Platform::AsyncFileIo& io, std::unique_ptr<Platform::AsyncFileIo> owned)
{
    g_state = new FileSystemState;
    g_state->io = &io;
    g_state->ownedIo = std::move(owned);

    std::string directory;
    if (!io.GetCurrentDirectory(directory))
    {
        FatalError(2, "Unable to get current directory.");
        directory = ".";
    }
    // Windows are whole sectors inside a 64 KB buffer, so the sector size must
    // be a power of two no larger than the buffer.
    uint32_t sectorSize = 0;
    if (!io.GetSectorSize(directory, sectorSize) || sectorSize == 0 || (sectorSize & (sectorSize - 1)) != 0 ||
        sectorSize > ReadScheduler::kBufferSize)
    {
        FatalError(3, "Unable to get disk sector size.");
        sectorSize = 512;
    }
    g_state->scheduler = std::make_unique<ReadScheduler>(io, sectorSize);
}

} // namespace

void FileSystem::Init()
{
    auto io = std::make_unique<Platform::PosixAsyncFileIo>();
    Platform::AsyncFileIo& ref = *io;
    Start(ref, std::move(io));
}

void FileSystem::Init(Platform::AsyncFileIo& io)
{
    Start(io, nullptr);
}

bool FileSystem::IsInitialised()
{
    return g_state != nullptr;
}

void FileSystem::Shutdown()
{
    if (g_state == nullptr)
        return;
    // The scheduler waits for a read under way before its buffers go back.
    g_state->scheduler.reset();
    g_state->operations.clear();
    for (const auto& file : g_state->openFiles)
        g_state->io->Close(file->GetOsHandle());
    g_state->openFiles.clear();
    delete g_state;
    g_state = nullptr;
}

void FileSystem::Update()
{
    if (g_state == nullptr)
        return;
    FileSystemState& state = *g_state;
    ++state.updateDepth;
    // Operations that callbacks add are visited in this same walk.
    for (size_t i = 0; i < state.operations.size(); ++i)
    {
        FileOperation& operation = *state.operations[i];
        if (!operation.IsFinished() && operation.IsDone())
            operation.Finish();
    }
    --state.updateDepth;
    if (state.updateDepth == 0)
    {
        std::erase_if(state.operations, [](const auto& operation) { return operation->IsFinished(); });
    }
    state.io->RunCompletions();
}

void FileSystem::Open(const char* path, FileOpenCallback callback)
{
    auto operation = std::make_unique<TypedFileOperation<FileOpenResult>>(std::move(callback));
    FileOpenResult& result = operation->GetResult();
    result.path = path != nullptr ? path : "";
    const Platform::AsyncFileIo::FileId id =
        path != nullptr ? g_state->io->Open(path) : Platform::AsyncFileIo::kInvalidFile;
    if (id != Platform::AsyncFileIo::kInvalidFile)
    {
        g_state->openFiles.push_back(std::make_unique<FileHandle>(id, g_state->nextSerial++));
        result.file = g_state->openFiles.back().get();
    }
    result.done = true;
    AddOperation(std::move(operation));
}

void FileSystem::Read(FileHandle* file, void* destination, uint32_t capacity, uint32_t size,
                      FileReadCallback callback)
{
    ReadOperation& operation = AddOperation(std::make_unique<ReadOperation>(std::move(callback)));
    FileReadResult& result = operation.GetResult();
    result.file = file;
    result.destination = destination;
    result.capacity = capacity;
    result.bytesToRead = size;
    // A read of nothing is done at once; one that can't fit its destination,
    // or names no open file, is done at once with nothing read.
    if (size == 0 || size > capacity || destination == nullptr || !IsOpen(file))
    {
        result.done = true;
        return;
    }
    g_state->scheduler->Queue(*file, result, GetFileSize(file));
}

void FileSystem::Seek(FileHandle* file, FileSeekOrigin origin, uint32_t direction, uint32_t distance,
                      FileSeekCallback callback)
{
    auto operation = std::make_unique<TypedFileOperation<FileSeekResult>>(std::move(callback));
    FileSeekResult& result = operation->GetResult();
    result.file = file;
    result.origin = origin;
    result.direction = direction;
    result.distance = distance;
    if (IsOpen(file))
    {
        const uint32_t size = GetFileSize(file);
        uint32_t& position = file->m_position;
        switch (origin)
        {
        case FileSeekOrigin::Start:
            if (distance <= size)
                position = distance;
            break;
        case FileSeekOrigin::End:
            if (distance <= size)
                position = size - distance;
            break;
        case FileSeekOrigin::Current:
            if (direction == 0 && uint64_t(position) + distance <= size)
                position += distance;
            else if (direction != 0 && distance <= position)
                position -= distance;
            break;
        }
    }
    result.done = true;
    AddOperation(std::move(operation));
}

void FileSystem::Close(FileHandle* file, FileCloseCallback callback)
{
    auto operation = std::make_unique<TypedFileOperation<FileResult>>(std::move(callback));
    if (IsOpen(file))
    {
        g_state->scheduler->ForgetFile(*file);
        g_state->io->Close(file->GetOsHandle());
        std::erase_if(g_state->openFiles, [file](const auto& open) { return open.get() == file; });
    }
    operation->GetResult().done = true;
    AddOperation(std::move(operation));
}

uint32_t FileSystem::GetFileSize(FileHandle* file)
{
    uint64_t size = 0;
    if (!IsOpen(file) || !g_state->io->GetFileSize(file->GetOsHandle(), size) || size > UINT32_MAX)
    {
        const uint32_t serial = file != nullptr ? file->GetSerial() : 0;
        Format message("Unable to get file size of file {0}.");
        message << serial;
        FatalError(4, message.CStr());
        return 0;
    }
    return static_cast<uint32_t>(size);
}

bool FileSystem::FileExists(const char* path)
{
    return path != nullptr && g_state->io->FileExists(path);
}

uint32_t FileSystem::GetPendingOperationCount()
{
    return static_cast<uint32_t>(std::count_if(g_state->operations.begin(), g_state->operations.end(),
                                               [](const auto& operation)
                                               { return !operation->IsFinished(); }));
}
