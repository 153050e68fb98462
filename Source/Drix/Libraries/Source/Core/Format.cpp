#include "Core/Format.h"

#include "Core/TextConversions.h"

namespace
{

// The next brace c at or after p that is not doubled: a brace followed by a
// second one of the same kind is skipped together with it; a brace in the last
// position counts as single. end when there is none.
const char* FindUnescapedChar(const char* p, const char* end, char c)
{
    while (p != end)
    {
        if (*p == c)
        {
            if (p + 1 == end || p[1] != c)
                return p;
            p += 2;
            continue;
        }
        ++p;
    }
    return end;
}

const char* FindChar(const char* p, const char* end, char c)
{
    while (p != end && *p != c)
        ++p;
    return p;
}

} // namespace

Format::Format(const char* pattern) : m_body(new Body{String(pattern), {}, String()}) {}

Format::Format(const String& pattern) : m_body(new Body{pattern, {}, String()}) {}

Format::~Format() = default;

template <class T> Format& Format::AppendNumber(T value)
{
    String text;
    ToText(value, text);
    m_body->arguments.PushBack(text);
    return *this;
}

Format& Format::operator<<(bool value)
{
    return AppendNumber(value);
}
Format& Format::operator<<(int8_t value)
{
    return AppendNumber(static_cast<int>(value));
}
Format& Format::operator<<(uint8_t value)
{
    return AppendNumber(static_cast<int>(value));
}
Format& Format::operator<<(int16_t value)
{
    return AppendNumber(static_cast<int>(value));
}
Format& Format::operator<<(uint16_t value)
{
    return AppendNumber(static_cast<int>(value));
}
Format& Format::operator<<(int value)
{
    return AppendNumber(value);
}
Format& Format::operator<<(long value)
{
    return AppendNumber(value);
}
Format& Format::operator<<(unsigned value)
{
    return AppendNumber(value);
}
Format& Format::operator<<(unsigned long value)
{
    return AppendNumber(value);
}
Format& Format::operator<<(long long value)
{
    return AppendNumber(value);
}
Format& Format::operator<<(unsigned long long value)
{
    return AppendNumber(value);
}
Format& Format::operator<<(float value)
{
    return AppendNumber(value);
}
Format& Format::operator<<(double value)
{
    return AppendNumber(value);
}

Format& Format::operator<<(const String& text)
{
    m_body->arguments.PushBack(text);
    return *this;
}

Format& Format::operator<<(const char* text)
{
    m_body->arguments.PushBack(String(text));
    return *this;
}

const char* Format::CStr()
{
    Body& body = *m_body;
    body.result = String();
    const char* p = body.pattern.CStr();
    const char* const end = body.pattern.End();
    while (p != end)
    {
        const char* open = FindUnescapedChar(p, end, '{');
        if (open != p)
        {
            const String literal = String::Substring(p, open);
            body.result.Append(String::CollapseDoubled(String::CollapseDoubled(literal, '{'), '}'));
        }
        if (open == end)
            break;

        // A placeholder ends at the first '}' after its opening brace; braces
        // after it belong to the literal text that follows ("{{{0}}}" keeps
        // its closing brace). A pattern that ends inside a placeholder loses
        // its tail from the opening brace on.
        const char* close = FindChar(open + 1, end, '}');
        if (close == end)
            break;

        int32_t index = 0;
        ParseInt(String::Substring(open + 1, close), index);
        if (index >= 0 && static_cast<size_t>(index) < body.arguments.Size())
            body.result.Append(body.arguments[static_cast<size_t>(index)]);
        p = close + 1;
    }
    return body.result.CStr();
}
