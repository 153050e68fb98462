#include "Resources/StringTableWriter.h"

bool StringTableWriter::Add(uint64_t key, const WString& text)
{
    for (size_t i = 0; i < text.Size(); ++i)
        if (text[i] == 0)
            return false;
    m_keys.PushBack(key);
    m_texts.PushBack(text);
    return true;
}

void StringTableWriter::Write(ByteVector& out) const
{
    // Byte appends grow the storage to the exact size each time, so a whole
    // table written a byte at a time would copy it once per byte: reserve it.
    size_t bytes = 4;
    for (size_t i = 0; i < m_keys.Size(); ++i)
        bytes += 8 + 4 + 2 * (m_texts[i].Size() + 1);
    out.Reserve(out.Size() + bytes);
    out.AppendU32(static_cast<uint32_t>(m_keys.Size()));
    for (size_t i = 0; i < m_keys.Size(); ++i)
    {
        const WString& text = m_texts[i];
        out.AppendUInt64(m_keys[i]);
        out.AppendU32(static_cast<uint32_t>(text.Size() + 1));
        for (size_t unit = 0; unit <= text.Size(); ++unit)
        {
            const char16_t value = unit < text.Size() ? text[unit] : char16_t(0);
            out.PushBack(static_cast<uint8_t>(value & 0xFF));
            out.PushBack(static_cast<uint8_t>(value >> 8));
        }
    }
}
