/*
 * Cuts the UTF-8 persona name, then converts it to UTF-16 and wraps it as a WString.
 */
#include "game/online/PersonaText.h"

#include "platform/os/Utf8Text.h"
#include "platform/store/PersonaName.h"

WString WidenPersonaName(const std::string& name)
{
    return WString(Platform::Utf8ToUtf16(Platform::CutPersonaName(name).c_str()).c_str());
}
