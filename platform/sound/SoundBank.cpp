/*
 * Writes and reads a sound bank made of a 4-byte magic, a little-endian 32-bit version and entry
 * count, an index of entries, and then the files' bytes. Each index entry holds a 32-bit offset, a
 * 32-bit length, a 16-bit name length and the name bytes. WriteSoundBank places the data straight
 * after the index, with offsets counted from the start of the buffer. ReadSoundBankIndex parses
 * only the index through the bounds-checked Cursor and rejects the whole bank if any entry's range
 * lies before the data area or past the buffer.
 */
#include "platform/sound/SoundBank.h"

#include <cstring>

namespace Platform
{

namespace
{

constexpr char kMagic[4] = {'V', 'S', 'B', 'K'};
constexpr size_t kHeaderSize = 12;
// Offset (4) + length (4) + name length (2), before the name bytes.
constexpr size_t kEntryFixedSize = 10;

// Each read fails without moving the position when too few bytes remain.
class Cursor
{
public:
    Cursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t Remaining() const { return m_size - m_position; }
    size_t Position() const { return m_position; }

    bool ReadU16(uint16_t& value)
    {
        if (Remaining() < 2)
            return false;
        value = static_cast<uint16_t>(m_data[m_position] | (m_data[m_position + 1] << 8));
        m_position += 2;
        return true;
    }

    bool ReadU32(uint32_t& value)
    {
        if (Remaining() < 4)
            return false;
        value = 0;
        // Walks from the highest byte down so byte 0 ends least significant; bytes 01 02 00 00
        // give 513.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | m_data[m_position + static_cast<size_t>(i)];
        m_position += 4;
        return true;
    }

    bool ReadBytes(size_t count, std::string& text)
    {
        if (Remaining() < count)
            return false;
        text.assign(reinterpret_cast<const char*>(m_data + m_position), count);
        m_position += count;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

void PutU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

bool ReadSoundBankIndex(const uint8_t* data, size_t size, std::vector<SoundBankEntry>& entries)
{
    entries.clear();
    if (data == nullptr || size < kHeaderSize || std::memcmp(data, kMagic, 4) != 0)
        return false;
    // Cursor positions are relative to data + 4, which is why 4 is added back when the data start
    // is computed.
    Cursor cursor(data + 4, size - 4);
    uint32_t version = 0;
    uint32_t count = 0;
    if (!cursor.ReadU32(version) || version != kSoundBankVersion || !cursor.ReadU32(count))
        return false;
    // Every entry needs at least its fixed part, so the count is bounded by
    // what remains before anything is allocated.
    if (count > kMaxSoundBankEntries || count > cursor.Remaining() / kEntryFixedSize)
        return false;

    // Results go to a local vector, so on any failure the caller's entries stays empty.
    std::vector<SoundBankEntry> read(count);
    for (SoundBankEntry& entry : read)
    {
        uint16_t nameLength = 0;
        if (!cursor.ReadU32(entry.offset) || !cursor.ReadU32(entry.length) || !cursor.ReadU16(nameLength) ||
            nameLength > kMaxSoundBankNameLength || !cursor.ReadBytes(nameLength, entry.name))
            return false;
    }
    const size_t dataStart = 4 + cursor.Position();
    for (const SoundBankEntry& entry : read)
    {
        // The 64-bit sum keeps offset 0xFFFFFFF0 plus length 0x20 from wrapping past the size
        // check.
        const uint64_t end = uint64_t(entry.offset) + entry.length;
        if (entry.offset < dataStart || end > size)
            return false;
    }
    entries = std::move(read);
    return true;
}

std::vector<uint8_t> WriteSoundBank(const std::vector<SoundBankFile>& files)
{
    if (files.size() > kMaxSoundBankEntries)
        return {};
    uint64_t indexSize = kHeaderSize;
    for (const SoundBankFile& file : files)
    {
        if (file.name.size() > kMaxSoundBankNameLength)
            return {};
        indexSize += kEntryFixedSize + file.name.size();
    }
    uint64_t total = indexSize;
    for (const SoundBankFile& file : files)
        total += file.bytes.size();
    // Offsets and lengths are stored as 32 bits, so the total is checked before the narrowing
    // casts below.
    if (total > UINT32_MAX)
        return {};

    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.reserve(static_cast<size_t>(total));
    PutU32(out, kSoundBankVersion);
    PutU32(out, static_cast<uint32_t>(files.size()));
    // The first file starts right after the index; one file named "ab" gives 12 + 10 + 2 = 24.
    uint32_t offset = static_cast<uint32_t>(indexSize);
    for (const SoundBankFile& file : files)
    {
        PutU32(out, offset);
        PutU32(out, static_cast<uint32_t>(file.bytes.size()));
        PutU16(out, static_cast<uint16_t>(file.name.size()));
        out.insert(out.end(), file.name.begin(), file.name.end());
        offset += static_cast<uint32_t>(file.bytes.size());
    }
    // Data goes in index order, so the running offsets written above match.
    for (const SoundBankFile& file : files)
        out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    return out;
}

} // namespace Platform
