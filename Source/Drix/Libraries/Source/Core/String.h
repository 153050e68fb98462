#pragma once

#include "Core/BasicString.h"
#include "Core/Vector.h"

// String: the engine's narrow, NUL-terminated text on malloc/free: names, keys,
// paths and messages. See BasicString for the storage and growth rules; this
// class adds the narrow-only operations (comparison, case, trim, split).
class String : public BasicString<String, char>
{
public:
    using BasicString::BasicString;
    using BasicString::operator=;

    // String + NUL-terminated text, and String + String: copy the left operand,
    // then append the right one.
    static String ConcatCString(const String& left, const char* right);
    static String Concat(const String& left, const String& right);

    // True when CompareText of the two texts is 0.
    bool EqualsCString(const char* text) const { return CompareText(CStr(), text) == 0; }

    // Copies with the ASCII letters changed; other bytes stay as they are.
    String ToUpper() const;
    String ToLower() const;

    // FindLastOf with the set given as a String.
    static const char* FindLastOf(const char* first, const char* last, const String& set);

    // The text without the leading and trailing characters of set. A text made
    // only of characters of the set gives an empty string.
    static String Trim(const String& text, const String& set);

    // Appends to out the tokens of text between the separators: two separators
    // in a row (or one at the start) give an empty token, a trailing separator
    // gives no final empty token, and an empty text gives nothing.
    static void Split(const String& text, Vector<String>& out, const String& separators);

    // A copy of text in which every pair of c becomes one c, pairs taken from
    // left to right ("{{{" gives "{{").
    static String CollapseDoubled(const String& text, char c);

    bool operator==(const String& other) const { return CompareText(CStr(), other.CStr()) == 0; }
    bool operator==(const char* text) const { return EqualsCString(text); }
};

// NUL-terminated text + String.
String ConcatString(const char* left, const String& right);

// The process-wide narrow whitespace set: blank and tab.
const String& GetWhitespaceSet();
