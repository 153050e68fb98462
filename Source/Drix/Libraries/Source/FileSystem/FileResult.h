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

struct OpenResult : FileResult
{
    std::string path;
};

struct ReadResult : FileResult
{
    void* destination = nullptr;
    uint32_t capacity = 0;
    uint32_t bytesToRead = 0;
    // Fewer than bytesToRead when the read failed or ran past the end of the file.
    uint32_t bytesRead = 0;
};

enum class SeekOrigin : uint32_t
{
    Start = 0,
    End = 1,
    Current = 2,
};

struct SeekResult : FileResult
{
    SeekOrigin origin = SeekOrigin::Start;
    uint32_t direction = 0;
    uint32_t distance = 0;
};

using OpenCallback = std::function<void(const OpenResult&)>;
using ReadCallback = std::function<void(const ReadResult&)>;
using SeekCallback = std::function<void(const SeekResult&)>;
using CloseCallback = std::function<void(const FileResult&)>;
