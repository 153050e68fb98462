#pragma once

#include <cstdint>

#include "Core/ByteVector.h"
#include "Core/Vector.h"
#include "Core/WString.h"

// Builds the bytes of one string-table entry, which StringTable::Read reads
// back: u32 N, then per text its u64 key, u32 L (the units with the
// terminator) and the L UTF-16 units, little-endian.
class StringTableWriter
{
public:
    // Adds a text; texts are written in the order added (a key added twice is
    // written twice and the later text wins on reading). A text holding a zero
    // unit would be cut there on reading, so it is refused.
    bool Add(uint64_t key, const WString& text);

    void Write(ByteVector& out) const;

    size_t Count() const { return m_keys.Size(); }

private:
    Vector<uint64_t> m_keys;
    Vector<WString> m_texts;
};
