#pragma once

#include "Core/String.h"

#include <cstdint>

// StringId: the 64-bit id by which resources, configuration objects,
// properties, scene nodes, sounds, animations and localisation labels are keyed:
// the Crc64 of the name's bytes. The empty text has id 0, which also stands for
// "no name". Ids compare by value and keep no text; every id made from text is
// announced to the NameRegistry.
class StringId
{
public:
    constexpr StringId() = default;
    // An id already computed (read from content or a byte stream).
    constexpr explicit StringId(uint64_t value) : m_value(value) {}
    // Crc64 of text, announced to the NameRegistry.
    explicit StringId(const char* text);
    explicit StringId(const String& text) : StringId(text.CStr()) {}

    constexpr uint64_t GetValue() const { return m_value; }
    constexpr bool IsNone() const { return m_value == 0; }

    constexpr bool operator==(const StringId& other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const StringId& other) const { return m_value != other.m_value; }
    constexpr bool operator<(const StringId& other) const { return m_value < other.m_value; }

private:
    uint64_t m_value = 0;
};

StringId MakeStringId(const char* text);
StringId MakeStringId(String text);

// a + b * 65599 with wrap-around; the second operand is the one multiplied.
// Folds a node id with a property id, or an accumulated id with a further name.
constexpr uint64_t HashCombine(uint64_t a, uint64_t b)
{
    return a + b * 65599u;
}

constexpr StringId HashCombine(StringId a, StringId b)
{
    return StringId(HashCombine(a.GetValue(), b.GetValue()));
}
