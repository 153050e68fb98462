/*
 * Builds wide strings by concatenation and converts between wide and narrow text through the
 * platform converters, copying through a temporary heap buffer one unit longer than the source so
 * there is room for the terminator.
 */
#include "Core/WString.h"

#include "platform/os/CrtWideText.h"

#include <cstdlib>

WString WString::Concat(const char16_t* left, const WString& right)
{
    WString result(left);
    result.Append(right);
    return result;
}

WString WStringConcat(const WString& left, const WString& right)
{
    WString result(left);
    result.Append(right);
    return result;
}

String NarrowString(const WString& text)
{
    const size_t size = text.Size();
    char* buffer = static_cast<char*>(std::malloc(size + 1));
    const size_t count = Platform::NarrowWideText(buffer, text.CStr(), size);
    // The converter returns how many units it wrote, and the terminator goes there rather than at
    // size in case it wrote fewer.
    buffer[count] = 0;
    String result(buffer);
    std::free(buffer);
    return result;
}

WString WidenString(const String& text)
{
    const size_t size = text.Size();
    char16_t* buffer = static_cast<char16_t*>(std::malloc((size + 1) * sizeof(char16_t)));
    const size_t count = Platform::WidenNarrowText(buffer, text.CStr(), size);
    buffer[count] = 0;
    WString result(buffer);
    std::free(buffer);
    return result;
}

const WString& GetWideWhitespaceSet()
{
    static const WString set(u" \t");
    return set;
}
