/*
 * Implements comparison and copying of NUL-terminated narrow and wide text through shared
 * templates; the narrow and wide entry points differ only in the unit type.
 */
#include "Core/TextFunctions.h"

namespace
{

template <class Unit, class Char> int CompareUnits(const Char* a, const Char* b)
{
    for (;; ++a, ++b)
    {
        // Each unit is compared as Unit, so in narrow text a byte from 0x80 up is negative and
        // orders before ASCII; the loop stops at the first difference or at a terminator both
        // texts share.
        const Unit x = static_cast<Unit>(*a);
        const Unit y = static_cast<Unit>(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

template <class Char> Char* CopyUnits(Char* destination, const Char* source)
{
    // Post-increment leaves destination one past the copied terminator, which is what is returned.
    while ((*destination++ = *source++) != 0)
    {
    }
    return destination;
}

template <class Char> Char* CopyUnitsChecked(Char* destination, size_t size, const Char* source)
{
    // The whole source plus its terminator must fit in size units, or none of it is copied.
    if (size < TextLength(source) + 1)
    {
        if (size > 0)
            *destination = 0;
        return destination;
    }
    return CopyUnits(destination, source);
}

} // namespace

int CompareText(const char* a, const char* b)
{
    return CompareUnits<signed char>(a, b);
}

int CompareWideText(const char16_t* a, const char16_t* b)
{
    return CompareUnits<char16_t>(a, b);
}

char* CopyText(char* destination, const char* source)
{
    return CopyUnits(destination, source);
}

char16_t* CopyWideText(char16_t* destination, const char16_t* source)
{
    return CopyUnits(destination, source);
}

char* CopyTextChecked(char* destination, size_t size, const char* source)
{
    return CopyUnitsChecked(destination, size, source);
}

char16_t* CopyWideTextChecked(char16_t* destination, size_t size, const char16_t* source)
{
    return CopyUnitsChecked(destination, size, source);
}
