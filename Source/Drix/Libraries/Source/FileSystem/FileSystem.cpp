/*
 * Keeps one global state holding the platform file services, a read scheduler, the open handles
 * and the list of requested operations. Open, Seek and Close do their work at once and mark the
 * result done. Read either marks its result done at once or hands it to the scheduler, which fills
 * it in as platform reads complete. Update later runs the callbacks of done operations in request
 * order, so no callback fires inside the request call.
 */
#include "FileSystem/FileSystem.h"

#include "Core/FatalError.h"
#include "Core/Format.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "FileSystem/FileOperation.h"
#include "FileSystem/ReadScheduler.h"
#include "platform/os/PosixAsyncFileIo.h"

#include <algorithm>
#include <string>

namespace
{

class ReadOperation : public TypedFileOperation<FileReadResult>
{
public:
    using TypedFileOperation<FileReadResult>::TypedFileOperation;

protected:
    // Runs before the read's callback. Any short read raises fatal error 5, including one rejected
    // at request time for a size above capacity, a null destination or a file that isn't open. A
    // read of size 0 reads 0 of 0 and passes.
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
    // Set only when Init created the platform services itself, so deleting the state frees those
    // and leaves services the caller gave alone.
    OwnerPtr<Platform::AsyncFileIo> ownedIo;
    Platform::AsyncFileIo* io = nullptr;
    OwnerPtr<ReadScheduler> scheduler;
    Vector<SharedPtr<FileOperation>> operations;
    Vector<SharedPtr<FileHandle>> openFiles;
    // Starts at 1, so 0 never names a handle.
    uint32_t nextSerial = 1;
    int updateDepth = 0;
};

FileSystemState* g_state = nullptr;

// Keeps a new operation in the list; the list owns it from here.
template <typename Operation> Operation& AddOperation(Operation* operation)
{
    g_state->operations.PushBack(SharedPtr<FileOperation>(operation));
    return *operation;
}

// Compares pointers against the open list, so a closed or unknown handle is rejected without being
// dereferenced.
bool IsOpen(const FileHandle* file)
{
    return file != nullptr &&
           std::any_of(g_state->openFiles.begin(), g_state->openFiles.end(),
                       [file](const SharedPtr<FileHandle>& open) { return open.Get() == file; });
}

void Start(Platform::AsyncFileIo& io, OwnerPtr<Platform::AsyncFileIo> owned)
{
    g_state = new FileSystemState;
    g_state->io = &io;
    g_state->ownedIo = static_cast<OwnerPtr<Platform::AsyncFileIo>&&>(owned);

    // The platform layer speaks std::string; the folder goes straight back to it.
    std::string directory;
    if (!io.GetCurrentDirectory(directory))
    {
        FatalError(2, "Unable to get current directory.");
        // One character appended: GCC 12's -Wrestrict misreads an assignment
        // from a literal here in an optimised build.
        directory.clear();
        directory.push_back('.');
    }
    // Windows are whole sectors inside a 64 KB buffer, so the sector size must
    // be a power of two no larger than the buffer.
    uint32_t sectorSize = 0;
    // A power of two has a single bit set: 4096 & 4095 is 0, but 1000 & 999 is not. If FatalError
    // returns, 512 is used instead.
    if (!io.GetSectorSize(directory, sectorSize) || sectorSize == 0 || (sectorSize & (sectorSize - 1)) != 0 ||
        sectorSize > ReadScheduler::kBufferSize)
    {
        FatalError(3, "Unable to get disk sector size.");
        sectorSize = 512;
    }
    g_state->scheduler.Reset(new ReadScheduler(io, sectorSize));
}

} // namespace

void FileSystem::Init()
{
    OwnerPtr<Platform::AsyncFileIo> io(new Platform::PosixAsyncFileIo);
    Platform::AsyncFileIo& ref = *io;
    Start(ref, static_cast<OwnerPtr<Platform::AsyncFileIo>&&>(io));
}

void FileSystem::Init(Platform::AsyncFileIo& io)
{
    Start(io, OwnerPtr<Platform::AsyncFileIo>());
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
    g_state->scheduler.Reset();
    g_state->operations.Clear();
    for (const SharedPtr<FileHandle>& file : g_state->openFiles)
        g_state->io->Close(file->GetOsHandle());
    g_state->openFiles.Clear();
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
    for (size_t i = 0; i < state.operations.Size(); ++i)
    {
        // This refers to the operation object, not the vector slot, so it stays valid when a
        // callback's new request grows the list.
        FileOperation& operation = *state.operations[i];
        if (!operation.IsFinished() && operation.IsDone())
            operation.Finish();
    }
    --state.updateDepth;
    // Only the outermost Update erases, so a callback that calls Update while waiting doesn't
    // shift indexes under the outer walk. Erasing from the back keeps the remaining indexes
    // correct.
    if (state.updateDepth == 0)
    {
        for (size_t i = state.operations.Size(); i > 0; --i)
        {
            if (state.operations[i - 1]->IsFinished())
                state.operations.EraseAt(i - 1);
        }
    }
    // Completions run after the walk, so a read completed here has its callback called on the next
    // Update.
    state.io->RunCompletions();
}

void FileSystem::Open(const char* path, FileOpenCallback callback, void* context)
{
    auto& operation = AddOperation(new TypedFileOperation<FileOpenResult>(callback, context));
    FileOpenResult& result = operation.GetResult();
    result.path = path != nullptr ? path : "";
    const Platform::AsyncFileIo::FileId id =
        path != nullptr ? g_state->io->Open(path) : Platform::AsyncFileIo::kInvalidFile;
    if (id != Platform::AsyncFileIo::kInvalidFile)
    {
        // The list's shared pointer owns the handle, and the result gets a raw pointer to it. A
        // null path or one that can't be opened leaves result.file null.
        g_state->openFiles.PushBack(MakeShared<FileHandle>(id, g_state->nextSerial++));
        result.file = g_state->openFiles.Back().Get();
    }
    result.done = true;
}

void FileSystem::Read(FileHandle* file, void* destination, uint32_t capacity, uint32_t size,
                      FileReadCallback callback, void* context)
{
    ReadOperation& operation = AddOperation(new ReadOperation(callback, context));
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
                      FileSeekCallback callback, void* context)
{
    auto& operation = AddOperation(new TypedFileOperation<FileSeekResult>(callback, context));
    FileSeekResult& result = operation.GetResult();
    result.file = file;
    result.origin = origin;
    result.direction = direction;
    result.distance = distance;
    if (IsOpen(file))
    {
        const uint32_t size = GetFileSize(file);
        uint32_t& position = file->m_position;
        // Take a size of 100 and a position of 40. Start 120 and End 120 change nothing, and End
        // 30 gives 70. Forward 70 would reach 110 and is refused, and backward 50 exceeds 40 and
        // is refused.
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
            // The 64-bit sum stops position + distance from wrapping past UINT32_MAX and slipping
            // under the size.
            if (direction == 0 && uint64_t(position) + distance <= size)
                position += distance;
            else if (direction != 0 && distance <= position)
                position -= distance;
            break;
        }
    }
    result.done = true;
}

void FileSystem::Close(FileHandle* file, FileCloseCallback callback, void* context)
{
    auto& operation = AddOperation(new TypedFileOperation<FileResult>(callback, context));
    if (IsOpen(file))
    {
        // The scheduler forgets the file before its OS handle is closed, and erasing the list
        // entry releases the handle. A file that isn't open still gets a completed close with no
        // file in its result.
        g_state->scheduler->ForgetFile(*file);
        g_state->io->Close(file->GetOsHandle());
        for (size_t i = 0; i < g_state->openFiles.Size(); ++i)
        {
            if (g_state->openFiles[i].Get() == file)
            {
                g_state->openFiles.EraseAt(i);
                break;
            }
        }
    }
    operation.GetResult().done = true;
}

uint32_t FileSystem::GetFileSize(FileHandle* file)
{
    uint64_t size = 0;
    // Sizes above UINT32_MAX are refused because positions and read sizes are 32-bit. The serial
    // in the message is 0 for a null file.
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
    // Counts unfinished operations, including done ones whose callbacks wait for the next Update.
    return static_cast<uint32_t>(std::count_if(g_state->operations.begin(), g_state->operations.end(),
                                               [](const SharedPtr<FileOperation>& operation)
                                               { return !operation->IsFinished(); }));
}
