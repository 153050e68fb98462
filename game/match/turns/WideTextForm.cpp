/*
 * Writes and reads the length-prefixed UTF-16 form; the reader parses on a copy of the cursor and
 * commits it only on success.
 */
#include "game/match/turns/WideTextForm.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/Vector.h"

void AppendWideText(ByteVector& bytes, const WString& text)
{
    const size_t units = text.Size();
    // The count includes the closing NUL: "Hi" gives 3, so the form takes 4 + 3 * 2 = 10 bytes.
    bytes.AppendU32(static_cast<uint32_t>(units + 1));
    const char16_t* data = text.CStr();
    for (size_t i = 0; i < units; ++i)
    {
        bytes.PushBack(static_cast<uint8_t>(data[i] & 0xFF));
        bytes.PushBack(static_cast<uint8_t>(data[i] >> 8));
    }
    bytes.PushBack(0);
    bytes.PushBack(0);
}

bool ReadWideText(ByteReader& reader, WString& text)
{
    ByteReader probe = reader;
    uint32_t count = 0;
    // Dividing the remaining bytes avoids overflowing count * 2; with 5 bytes left a count of 3
    // fails, as 5 / 2 = 2.
    if (!probe.ReadUInt32(count) || probe.Remaining() / 2 < count)
        return false;
    const uint8_t* units = probe.Cursor();
    Vector<char16_t> read;
    for (uint32_t i = 0; i < count; ++i)
    {
        const char16_t unit = static_cast<char16_t>(units[2 * i] | (units[2 * i + 1] << 8));
        if (unit == 0)
            break;
        read.PushBack(unit);
    }
    probe.Skip(static_cast<size_t>(count) * 2);
    text = read.IsEmpty() ? WString() : WString(read.Data(), read.Size());
    reader = probe;
    return true;
}
