/*
 * Converts between UTF-16 units and narrow bytes one for one. Each loop stops at the first
 * terminator or at the length limit, whichever comes first.
 */
#include "platform/os/CrtWideText.h"

namespace Platform
{

size_t NarrowWideText(char* destination, const char16_t* source, size_t maxBytes)
{
    size_t count = 0;
    for (; count < maxBytes; ++count)
    {
        const char16_t unit = source[count];
        // A unit above 255 becomes kNarrowSubstitute and is counted as a byte. For example, 'A',
        // U+0100 and then the terminator, with maxBytes 8, writes 'A', '?' and 0 and returns 2.
        if (unit > 0xFF)
        {
            destination[count] = kNarrowSubstitute;
            continue;
        }
        destination[count] = static_cast<char>(static_cast<unsigned char>(unit));
        if (unit == 0)
            break;
    }
    return count;
}

size_t WidenNarrowText(char16_t* destination, const char* source, size_t maxUnits)
{
    size_t count = 0;
    for (; count < maxUnits; ++count)
    {
        // The byte is read as unsigned, so 0xE9 widens to 0x00E9 instead of a sign-extended
        // 0xFFE9.
        const unsigned char byte = static_cast<unsigned char>(source[count]);
        destination[count] = byte;
        if (byte == 0)
            break;
    }
    return count;
}

} // namespace Platform
