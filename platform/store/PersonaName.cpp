#include "platform/store/PersonaName.h"

#include "platform/os/Utf8Text.h"

namespace Platform
{

std::string CutPersonaName(const std::string& name)
{
    std::u16string units = Utf8ToUtf16(name.c_str());
    if (units.size() <= kMaxPersonaNameUnits)
        return name;
    size_t size = kMaxPersonaNameUnits;
    // A high surrogate at the cut would lose its pair: the character goes whole.
    if (units[size - 1] >= 0xD800 && units[size - 1] <= 0xDBFF)
        --size;
    units.resize(size);
    return Utf16ToUtf8(units.c_str());
}

} // namespace Platform
