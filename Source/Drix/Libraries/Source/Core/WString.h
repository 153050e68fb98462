#pragma once

#include "Core/BasicString.h"
#include "Core/String.h"

// WString: the engine's wide text for localized, displayed text: UTF-16 units
// in char16_t, NUL-terminated, with String's storage and growth rules (see
// BasicString). It has no case conversion, trim or split.
class WString : public BasicString<WString, char16_t>
{
public:
    using BasicString::BasicString;
    using BasicString::operator=;

    // NUL-terminated wide text + WString.
    static WString Concat(const char16_t* left, const WString& right);

    bool operator==(const WString& other) const { return CompareWideText(CStr(), other.CStr()) == 0; }
    bool operator==(const char16_t* text) const { return CompareWideText(CStr(), text) == 0; }
};

// WString + WString.
WString WStringConcat(const WString& left, const WString& right);

// Wide to narrow: units 0..255 become the byte of the same value; a unit above
// 255 becomes Platform::kNarrowSubstitute ('?'). The result has as many
// characters as the source.
String NarrowString(const WString& text);

// Narrow to wide: every byte becomes the unit of the same value.
WString WidenString(const String& text);

// The process-wide wide whitespace set: blank and tab.
const WString& GetWideWhitespaceSet();
