/*
 * Converts NUL-terminated UTF-8 to UTF-16 and back, one code point at a time, through two local
 * encoders that each append a single code point. Each decoder turns every malformed piece into one
 * U+FFFD and goes on. A null pointer gives an empty string.
 */
#include "platform/os/Utf8Text.h"

#include <cstdint>

namespace Platform
{
namespace
{

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t c)
{
    // Code points above U+FFFF become a surrogate pair. U+1F600 minus 0x10000 is 0xF600, which
    // gives 0xD83D (0xD800 + 0x3D) and 0xDE00 (0xDC00 + 0x200).
    if (c >= 0x10000)
    {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
    else
    {
        out.push_back(static_cast<char16_t>(c));
    }
}

void AppendUtf8(std::string& out, char32_t c)
{
    // The only caller passes at most 0x10FFFF, the largest value a surrogate pair can rebuild, so
    // four bytes cover the last branch.
    if (c < 0x80)
    {
        out.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::u16string Utf8ToUtf16(const char* text)
{
    std::u16string out;
    if (text == nullptr)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0)
    {
        const unsigned char lead = *p;
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        // The lead byte sets the number of continuation bytes and the smallest value that length
        // may encode. For example, 0xC3 keeps its low bits 0x03 and expects one more byte.
        if (lead < 0x80)
        {
            c = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            extra = 1;
            c = lead & 0x1F;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            extra = 2;
            c = lead & 0x0F;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            extra = 3;
            c = lead & 0x07;
            minimum = 0x10000;
        }
        else
        {
            // A stray continuation byte, or a lead of 0xF8 or above, gives one replacement and
            // uses up only that byte.
            out.push_back(static_cast<char16_t>(kReplacement));
            ++p;
            continue;
        }
        ++p;
        int taken = 0;
        // Stops at the first byte that is not a continuation byte, including the terminating NUL,
        // so a cut-off sequence never reads past the end. The byte that stopped it starts the next
        // character.
        while (taken < extra && (*p & 0xC0) == 0x80)
        {
            c = (c << 6) | (*p & 0x3F);
            ++p;
            ++taken;
        }
        // Overlong forms (C0 80 decodes to 0, below the minimum 0x80), values above 0x10FFFF and
        // encoded surrogates each become a single U+FFFD for the whole sequence.
        const bool valid = taken == extra && c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        AppendUtf16(out, valid ? c : kReplacement);
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    for (const char16_t* p = text; *p != 0; ++p)
    {
        char32_t c = *p;
        // p[1] is read only when *p is non-zero; at worst it is the terminator, which fails the
        // low-surrogate test.
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            // Skips the low half; the loop's own increment then moves past it.
            ++p;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
        {
            // A lone high or low surrogate, including a high one right before the terminator,
            // becomes one replacement.
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace Platform
