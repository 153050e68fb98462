#pragma once

#include <cstddef>

// Free text functions on character ranges, for narrow (char) and wide
// (char16_t) text alike. A character set is a range [setFirst, setLast) of
// characters; for a String set, its begin and its terminator.

// Units before the terminator.
template <class Char> size_t TextLength(const Char* text)
{
    const Char* end = text;
    while (*end != 0)
        ++end;
    return static_cast<size_t>(end - text);
}

template <class Char> bool IsInSet(Char c, const Char* setFirst, const Char* setLast)
{
    for (const Char* s = setFirst; s != setLast; ++s)
        if (*s == c)
            return true;
    return false;
}

// First position in [first, last) whose character is in the set, else last.
template <class Char>
const Char* FindFirstOf(const Char* first, const Char* last, const Char* setFirst, const Char* setLast)
{
    for (; first != last; ++first)
        if (IsInSet(*first, setFirst, setLast))
            return first;
    return last;
}

// First position whose character is not in the set, else last (with an empty
// set: first).
template <class Char>
const Char* FindFirstNotOf(const Char* first, const Char* last, const Char* setFirst, const Char* setLast)
{
    for (; first != last; ++first)
        if (!IsInSet(*first, setFirst, setLast))
            return first;
    return last;
}

// Scanning back from last - 1: the last position whose character is in the
// set, else last.
template <class Char>
const Char* FindLastOf(const Char* first, const Char* last, const Char* setFirst, const Char* setLast)
{
    for (const Char* p = last; p != first;)
    {
        --p;
        if (IsInSet(*p, setFirst, setLast))
            return p;
    }
    return last;
}

// The last position whose character is not in the set, else last (with an
// empty set and a non-empty range: last - 1).
template <class Char>
const Char* FindLastNotOf(const Char* first, const Char* last, const Char* setFirst, const Char* setLast)
{
    for (const Char* p = last; p != first;)
    {
        --p;
        if (!IsInSet(*p, setFirst, setLast))
            return p;
    }
    return last;
}

// -1, 0 or 1, comparing bytes as signed 8-bit values (0x80..0xFF order before
// ASCII).
int CompareText(const char* a, const char* b);

// -1, 0 or 1, comparing units as unsigned 16-bit values.
int CompareWideText(const char16_t* a, const char16_t* b);

// Copies source with its terminator; returns the destination position one past
// the copied terminator.
char* CopyText(char* destination, const char* source);
char16_t* CopyWideText(char16_t* destination, const char16_t* source);

// As CopyText into a destination of size units. When the source with its
// terminator does not fit, only a terminator is written (nothing at all when
// size is 0) and the destination is returned.
char* CopyTextChecked(char* destination, size_t size, const char* source);
char16_t* CopyWideTextChecked(char16_t* destination, size_t size, const char16_t* source);
