#pragma once

#include <string>

namespace Platform
{

// Conversions between the UTF-8 text the system hands out (user names, paths,
// locale-dependent texts) and the engine's UTF-16 wide text. Malformed input
// (bad or overlong sequences, surrogates, unpaired UTF-16 surrogates) becomes
// U+FFFD; conversion never stops early.
std::u16string Utf8ToUtf16(const char* text);
std::string Utf16ToUtf8(const char16_t* text);

} // namespace Platform
