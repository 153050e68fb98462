#include "platform/os/CrtNumberFormat.h"

#include <cstdio>

namespace Platform
{

int PrintTextList(char* buffer, size_t size, const char* format, va_list arguments)
{
    // With size 0, a null buffer makes vsnprintf only measure the full length.
    return std::vsnprintf(size > 0 ? buffer : nullptr, size, format, arguments);
}

} // namespace Platform
