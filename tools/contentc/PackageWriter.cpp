/*
 * Serialises the records added so far into one little-endian byte buffer and writes that buffer to
 * disk through a temporary file, which is flushed and then renamed over the target. Build writes
 * the header first. Then, for each record in the order added, it writes the kind byte and the
 * entry count, all of that record's entry headers, and finally all of its entry data in the same
 * order. A reader therefore finds each entry's data by summing the sizes of the entries before it.
 */
#include "PackageWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// Least significant byte first, so 0x01020304 appends the bytes 04 03 02 01.
void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendU64(std::vector<uint8_t>& out, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

void PackageWriter::AddRecord(uint8_t kind, std::vector<Entry> entries)
{
    m_records.push_back({kind, std::move(entries)});
}

std::vector<uint8_t> PackageWriter::Build() const
{
    std::vector<uint8_t> out;
    AppendU32(out, kSignature);
    AppendU32(out, kVersion);
    AppendU32(out, static_cast<uint32_t>(m_records.size()));
    for (const Record& record : m_records)
    {
        out.push_back(record.kind);
        AppendU32(out, static_cast<uint32_t>(record.entries.size()));
        // Every entry header of a record comes before any of its data, so entry k's data starts
        // after the sizes of entries 0 to k-1. With sizes 3 and 5, the second entry's data begins
        // 3 bytes into the record's data block.
        for (const Entry& entry : record.entries)
        {
            AppendU64(out, entry.scopeId);
            AppendU64(out, entry.nameId);
            AppendU64(out, entry.data.size());
        }
        for (const Entry& entry : record.entries)
            out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    return out;
}

bool PackageWriter::WriteFile(const std::string& path, std::string& error) const
{
    const std::vector<uint8_t> bytes = Build();
    const std::string temporary = path + ".tmp";
    // O_TRUNC overwrites a temporary left behind by an earlier failed run, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A write interrupted by a signal is retried. Short writes are handled by the loop, which
        // advances by the count actually written.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            ::close(fd);
            std::remove(temporary.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // Syncing before the rename makes the renamed file hold the full data. Both the sync and the
    // close run before either result is checked, so the descriptor is closed even when the sync
    // fails.
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed)
    {
        error = "cannot flush " + temporary + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    // rename replaces path in one step, so readers see either the old package or the complete new
    // one, never a partial file.
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
