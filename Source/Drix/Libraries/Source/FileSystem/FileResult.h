#pragma once

#include <cstdint>
#include <functional>
#include <string>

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
    std::string path;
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

using FileOpenCallback = std::function<void(const FileOpenResult&)>;
using FileReadCallback = std::function<void(const FileReadResult&)>;
using FileSeekCallback = std::function<void(const FileSeekResult&)>;
using FileCloseCallback = std::function<void(const FileResult&)>;
