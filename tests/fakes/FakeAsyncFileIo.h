/*
 * Implements the platform's asynchronous file interface over an in-memory map, so the file system
 * can be driven through opens, size queries and reads without a disk. Open hands out handles as
 * indices into a list of pointers to the map's byte vectors, and Close clears a slot so later
 * lookups on that handle fail. StartRead only records and queues a request; RunCompletions copies
 * the bytes and calls each completion, applying readError and transferLimit. Flags make the
 * directory, sector-size and read-start calls fail on demand.
 */
#pragma once

#include "platform/os/AsyncFileIo.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

// In-memory file services for the file system's tests: files are byte vectors
// by path, every platform read is recorded, and completions wait in a queue
// until RunCompletions, as they would for a real overlapped read.
class FakeAsyncFileIo : public Platform::AsyncFileIo
{
public:
    struct ReadCall
    {
        FileId file;
        uint64_t offset;
        uint32_t length;
    };

    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<ReadCall> reads;
    uint32_t sectorSize = 512;
    bool failCurrentDirectory = false;
    bool failSectorSize = false;
    bool failStartRead = false;
    int readError = 0;          // reported by every read while not 0
    int64_t transferLimit = -1; // when >= 0, no read transfers more bytes than this
    int openCount = 0;
    int closeCount = 0;

    // Assigning to an existing entry keeps the same vector, so a handle already open sees the new
    // bytes.
    void AddFile(const std::string& path, std::vector<uint8_t> bytes) { files[path] = std::move(bytes); }

    // A file of size bytes where byte i holds (i * 7 + i / 251) mod 256, so
    // that every offset of a test read can be checked.
    static std::vector<uint8_t> Pattern(size_t size)
    {
        // Example: byte 1 is 7, and byte 251 is (1757 + 1) mod 256 = 222. The i / 251 term keeps
        // the pattern from repeating every 256 bytes, so byte 256 is 1, not 0.
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
        return bytes;
    }

    size_t PendingCompletions() const { return m_pending.size(); }

    bool GetCurrentDirectory(std::string& directory) override
    {
        // The directory is written even when the call reports failure.
        directory = "/fake";
        return !failCurrentDirectory;
    }

    bool GetSectorSize(const std::string&, uint32_t& size) override
    {
        // The size is written even when the call reports failure.
        size = sectorSize;
        return !failSectorSize;
    }

    void* AllocatePages(size_t size) override { return std::aligned_alloc(4096, size); }
    void FreePages(void* memory, size_t) override { std::free(memory); }

    FileId Open(const char* path) override
    {
        auto found = files.find(path);
        // A missing path returns kInvalidFile without counting an open.
        if (found == files.end())
            return kInvalidFile;
        ++openCount;
        // Handles are never reused: each open adds a slot. Map entries keep their address while
        // other files are added, so the stored pointer stays valid.
        m_open.push_back(&found->second);
        return static_cast<FileId>(m_open.size() - 1);
    }

    void Close(FileId file) override
    {
        ++closeCount;
        // at() throws std::out_of_range for an id never handed out.
        m_open.at(static_cast<size_t>(file)) = nullptr;
    }

    bool GetFileSize(FileId file, uint64_t& size) override
    {
        const std::vector<uint8_t>* bytes = Lookup(file);
        if (bytes == nullptr)
            return false;
        size = bytes->size();
        return true;
    }

    bool FileExists(const char* path) override { return files.count(path) != 0; }

    bool StartRead(FileId file, void* memory, uint32_t length, uint64_t offset,
                   ReadCompletion completion) override
    {
        // A refused start leaves no entry in reads.
        if (failStartRead || Lookup(file) == nullptr)
            return false;
        reads.push_back({file, offset, length});
        m_pending.push_back({file, memory, length, offset, std::move(completion)});
        return true;
    }

    void RunCompletions() override
    {
        std::deque<Pending> pending;
        // Swapping first means reads started by a completion are queued for the next
        // RunCompletions rather than run in this loop.
        pending.swap(m_pending);
        for (Pending& read : pending)
        {
            uint32_t transferred = 0;
            const std::vector<uint8_t>* bytes = Lookup(read.file);
            if (readError == 0 && bytes != nullptr && read.offset < bytes->size())
            {
                // Example: a 1000-byte file read at offset 900 for 512 bytes transfers 100; with
                // transferLimit 64 it transfers 64.
                transferred =
                    static_cast<uint32_t>(std::min<uint64_t>(read.length, bytes->size() - read.offset));
                if (transferLimit >= 0)
                    transferred = std::min<uint32_t>(transferred, static_cast<uint32_t>(transferLimit));
                std::memcpy(read.memory, bytes->data() + read.offset, transferred);
            }
            // Called for every queued read. Closed handles, offsets at or past the end and reads
            // while readError is set all report 0 bytes.
            read.completion(readError, transferred);
        }
    }

private:
    struct Pending
    {
        FileId file;
        void* memory;
        uint32_t length;
        uint64_t offset;
        ReadCompletion completion;
    };

    const std::vector<uint8_t>* Lookup(FileId file) const
    {
        // Negative, unknown and closed handles all give null.
        if (file < 0 || static_cast<size_t>(file) >= m_open.size())
            return nullptr;
        return m_open[static_cast<size_t>(file)];
    }

    std::vector<const std::vector<uint8_t>*> m_open;
    std::deque<Pending> m_pending;
};
