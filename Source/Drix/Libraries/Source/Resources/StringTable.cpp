/*
 * Parses a string-table entry into a map from key to UTF-16 text and answers lookups on it. Read
 * builds a new map and swaps it in only after every entry has parsed, so a failed read keeps the
 * earlier texts. Contains and Get treat a table that has never been read as empty.
 */
#include "Resources/StringTable.h"

namespace
{
// Each text takes at least its key, its length word and a terminator.
constexpr size_t kMinimumTextSize = 8 + 4 + 2;
} // namespace

ReadResult StringTable::Read(ByteReader& reader)
{
    uint32_t count = 0;
    if (!reader.ReadUInt32(count))
        return ReadResult::Truncated;
    // Each text takes at least 14 bytes, so with 100 bytes left at most 7 texts fit. A larger
    // count fails before any map is allocated for it.
    if (count > reader.Remaining() / kMinimumTextSize)
        return ReadResult::Truncated;

    OwnerPtr<TextMap> texts(new TextMap(count));
    for (uint32_t i = 0; i < count; ++i)
    {
        uint64_t key = 0;
        uint32_t length = 0;
        if (!reader.ReadUInt64(key) || !reader.ReadUInt32(length))
            return ReadResult::Truncated;
        // L units need 2 * L bytes, so a length beyond half the remaining bytes cannot fit.
        if (length > reader.Remaining() / 2)
            return ReadResult::Truncated;
        // The units may lie unaligned in the data: assemble them bytewise.
        const uint8_t* bytes = reader.Cursor();
        size_t textLength = 0;
        // The scan stops at the first zero unit. With L = 3 and units 'A', 'B', 0 it stops at
        // textLength 2; if no zero occurs among the L units, textLength reaches L.
        while (textLength < length && (bytes[2 * textLength] | bytes[2 * textLength + 1]) != 0)
            ++textLength;
        if (textLength == length)
            return ReadResult::MissingTerminator;
        WString text;
        text.Reserve(textLength);
        for (size_t unit = 0; unit < textLength; ++unit)
            text.PushBack(static_cast<char16_t>(bytes[2 * unit] | (bytes[2 * unit + 1] << 8)));
        // The reader moves past all L units, including any that follow the terminator.
        reader.Skip(2 * static_cast<size_t>(length));
        texts->Insert(key, text);
    }
    // The new map replaces the old one only here, after every text has read.
    m_texts = static_cast<OwnerPtr<TextMap>&&>(texts);
    return ReadResult::Ok;
}

bool StringTable::Contains(uint64_t key) const
{
    return m_texts && m_texts->Contains(key);
}

WString StringTable::Get(uint64_t key) const
{
    const WString* text = m_texts ? m_texts->Find(key) : nullptr;
    return text != nullptr ? *text : WString();
}
