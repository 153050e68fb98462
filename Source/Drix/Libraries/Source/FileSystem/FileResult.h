#pragma once

#include "Core/String.h"

#include <cstdint>

class FileHandle;

// What a completion callback of the FileSystem receives. The operation owns it
// and destroys it right after the callback has returned.
struct FileResult
{
    bool done = false;
    // The file the operation acted on; null when an open failed and after a close.
    FileHandle* file = nullptr;
};

struct FileOpenResult : FileResult
{
    String path;
};

struct FileReadResult : FileResult
{
    void* destination = nullptr;
    uint32_t capacity = 0;
    uint32_t bytesToRead = 0;
    // Fewer than bytesToRead when the read failed or ran past the end of the file.
    uint32_t bytesRead = 0;
};

enum class FileSeekOrigin : uint32_t
{
    Start = 0,
    End = 1,
    Current = 2,
};

struct FileSeekResult : FileResult
{
    FileSeekOrigin origin = FileSeekOrigin::Start;
    uint32_t direction = 0;
    uint32_t distance = 0;
};

// A completion callback: a plain function called with the context the caller
// gave along with it. A null function means nobody is told.
using FileOpenCallback = void (*)(void* context, const FileOpenResult& result);
using FileReadCallback = void (*)(void* context, const FileReadResult& result);
using FileSeekCallback = void (*)(void* context, const FileSeekResult& result);
using FileCloseCallback = void (*)(void* context, const FileResult& result);
