#pragma once

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"

#include <cstdint>

// Builds a text from a pattern with numbered placeholders, "{0}", "{1}", ...,
// and arguments appended in order with <<. Arguments are turned into text when
// appended (with the fixed number formats of ToText); the substitution runs in
// CStr. Doubled braces in the pattern stand for literal braces; the arguments'
// texts are never interpreted. An argument may be used several times or not
// at all; a placeholder whose index names no argument gives nothing.
//
//   Format("{0} of {1}") << 3 << 5   ->  "3 of 5"
//   Format("{{{0}}}") << 7           ->  "{7}"
class Format
{
public:
    explicit Format(const char* pattern);
    explicit Format(const String& pattern);
    ~Format();

    Format(const Format&) = delete;
    Format& operator=(const Format&) = delete;

    Format& operator<<(bool value);
    Format& operator<<(int8_t value);
    Format& operator<<(uint8_t value);
    Format& operator<<(int16_t value);
    Format& operator<<(uint16_t value);
    Format& operator<<(int value);
    Format& operator<<(long value);
    Format& operator<<(unsigned value);
    Format& operator<<(unsigned long value);
    Format& operator<<(long long value);
    Format& operator<<(unsigned long long value);
    Format& operator<<(float value);
    Format& operator<<(double value); // as a float: six decimals of the nearest float
    Format& operator<<(const String& text);
    Format& operator<<(const char* text);

    // The substituted text; valid until the next call or the Format's end.
    const char* CStr();

private:
    struct Body
    {
        String pattern;
        Vector<String> arguments;
        String result;
    };

    template <class T> Format& AppendNumber(T value);

    OwnerPtr<Body> m_body;
};
