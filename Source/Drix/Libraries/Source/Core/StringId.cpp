/*
 * Makes ids from text: each holds the Crc64 of the text and is announced, with that text, to the
 * name registry.
 */
#include "Core/StringId.h"

#include "Core/Crc64.h"
#include "Core/NameRegistry.h"

StringId::StringId(const char* text) : m_value(Crc64(text))
{
    RegisterStringIdName(m_value, text);
}

StringId MakeStringId(const char* text)
{
    return StringId(text);
}

StringId MakeStringId(String text)
{
    return StringId(text.CStr());
}
