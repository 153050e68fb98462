#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/HashMap.h"
#include "Core/OwnerPtr.h"
#include "Core/WString.h"
#include "Reflection/ReadResult.h"
#include "Resources/Resource.h"

// Localised texts by 64-bit label key (the StringId of "Label_...",
// "Button_...", ...). Entry bytes, little-endian: u32 count N, then N times a
// u64 key, a u32 L and L UTF-16 units; the text is the zero-terminated run at
// the start of the L units (L counts the terminator).
class StringTable final : public Resource
{
public:
    using TextMap = HashMap<uint64_t, WString>;

    explicit StringTable(uint64_t id) : m_id(id) {}

    uint64_t GetId() const override { return m_id; }

    // Reads the entry bytes at the reader's position and replaces the table's
    // texts with them (a key read twice keeps the later text). The read is
    // checked against the data: a count or length past the end, or a text
    // without its terminator, fails it and leaves the table as it was.
    ReadResult Read(ByteReader& reader);

    bool Contains(uint64_t key) const;
    // A copy of the text of key; an empty text when the table has no such key.
    WString Get(uint64_t key) const;

    // The texts, null until the table has been read.
    const TextMap* GetTexts() const { return m_texts.Get(); }

private:
    uint64_t m_id;
    OwnerPtr<TextMap> m_texts;
};
