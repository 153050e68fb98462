/*
 * Implements the narrow String operations. Concatenation copies the left operand and appends the
 * right, and case mapping runs one per-byte copy loop. Trim and split search [CStr(), End()) of
 * the text with the range helpers, taking the set as [CStr(), End()) too.
 */
#include "Core/String.h"

namespace
{

char AsciiUpper(char c)
{
    // Only 'a'..'z' change, shifted by the fixed offset between the two letter runs ('q' gives
    // 'Q'); every other byte stays as it is.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Walks [CStr(), End()) and appends map of each byte, so the result has the same length as text.
template <class Map> String MapCharacters(const String& text, Map map)
{
    String mapped = String::WithCapacity(text.Size());
    for (const char* p = text.CStr(); p != text.End(); ++p)
        mapped.PushBack(map(*p));
    return mapped;
}

} // namespace

String String::ConcatCString(const String& left, const char* right)
{
    String result(left);
    result.Append(right);
    return result;
}

String String::Concat(const String& left, const String& right)
{
    String result(left);
    result.Append(right);
    return result;
}

String ConcatString(const char* left, const String& right)
{
    String result(left);
    result.Append(right);
    return result;
}

String String::ToUpper() const
{
    return MapCharacters(*this, AsciiUpper);
}

String String::ToLower() const
{
    return MapCharacters(*this, AsciiLower);
}

const char* String::FindLastOf(const char* first, const char* last, const String& set)
{
    // The leading :: reaches the free range template, which this member's own name hides inside
    // the class.
    return ::FindLastOf(first, last, set.CStr(), set.End());
}

String String::Trim(const String& text, const String& set)
{
    if (text.IsEmpty())
        return String(text);
    const char* first = FindFirstNotOf(text.CStr(), text.End(), set.CStr(), set.End());
    if (first == text.End())
        return String::MakeEmpty();
    // At least one character outside the set exists here, so last is a real position and last + 1
    // ends the kept range: "  ab " with blank and tab gives first at 'a' and last at 'b', so "ab".
    const char* last = FindLastNotOf(text.CStr(), text.End(), set.CStr(), set.End());
    return Substring(first, last + 1);
}

void String::Split(const String& text, Vector<String>& out, const String& separators)
{
    const char* start = text.CStr();
    const char* end = text.End();
    const char* p = FindFirstOf(start, end, separators.CStr(), separators.End());
    while (p != end)
    {
        out.PushBack(Substring(start, p));
        start = p + 1;
        p = FindFirstOf(start, end, separators.CStr(), separators.End());
    }
    // After a trailing separator start equals end, so no empty token is added: "a,,b," with ","
    // gives "a", "" and "b".
    if (start < end)
        out.PushBack(Substring(start, end));
}

String String::CollapseDoubled(const String& text, char c)
{
    String result = String::WithCapacity(text.Size());
    for (const char* p = text.CStr(); p != text.End(); ++p)
    {
        result.PushBack(*p);
        if (*p == c && p + 1 != text.End() && p[1] == c)
            ++p;
    }
    return result;
}

const String& GetWhitespaceSet()
{
    static const String set(" \t");
    return set;
}
