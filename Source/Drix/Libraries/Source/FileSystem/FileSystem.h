#pragma once

#include "FileSystem/FileHandle.h"
#include "FileSystem/FileResult.h"
#include "platform/os/AsyncFileIo.h"

#include <cstdint>

// The engine's read-only file access. Operations are requested at once and
// complete later: every callback runs on the main thread inside Update, which
// the main loop calls once per frame and a synchronous caller may call in a
// loop until its own callback has fired. A callback may request further
// operations; callers keep a read's destination alive until its callback fired.
// Each callback is a plain function called with the context given beside it.
class FileSystem
{
public:
    // Starts the file system on the platform's own file services, or on the
    // given ones (which must outlive Shutdown). Called once before anything else.
    static void Init();
    static void Init(Platform::AsyncFileIo& io);
    static void Shutdown();
    static bool IsInitialised();

    // Calls the callbacks of the operations that are done, then lets finished
    // platform reads complete; what those complete is called back next time.
    static void Update();

    // Opens an existing file for reading. The result's file is null when the
    // file could not be opened; that is for the caller to judge.
    static void Open(const char* path, FileOpenCallback callback, void* context);

    // Reads size bytes into destination from the file's position, which
    // advances as the bytes are delivered. capacity is the destination's size.
    // A read that fails or runs past the end of the file completes with fewer
    // bytes than asked, which raises fatal error 5 before its callback.
    static void Read(FileHandle* file, void* destination, uint32_t capacity, uint32_t size,
                     FileReadCallback callback, void* context);

    // Moves the position: from the start, from the end, or from the current
    // position forward (direction 0) or backward; out-of-range moves change nothing.
    static void Seek(FileHandle* file, FileSeekOrigin origin, uint32_t direction, uint32_t distance,
                     FileSeekCallback callback, void* context);

    // Closes the file at once; its cached windows are forgotten and any read of
    // it still queued completes short. The handle is gone when this returns.
    static void Close(FileHandle* file, FileCloseCallback callback, void* context);

    // Synchronous queries. GetFileSize raises fatal error 4 when the size can't be had.
    static uint32_t GetFileSize(FileHandle* file);
    static bool FileExists(const char* path);

    // Number of operations whose callbacks have not run yet.
    static uint32_t GetPendingOperationCount();
};
