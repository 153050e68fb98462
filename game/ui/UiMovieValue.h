#pragma once

#include "Core/String.h"
#include "Core/WString.h"

#include <cstdint>

enum class UiMovieValueType : uint8_t
{
    Undefined,
    Boolean,
    Number,
    String,     // narrow text
    WideString, // UTF-16 text
};

// One value handed to a movie or read back from it: an argument or result of
// Invoke, the value of SetVariable and GetVariable.
class UiMovieValue
{
public:
    UiMovieValue() = default; // undefined
    UiMovieValue(bool value) : m_type(UiMovieValueType::Boolean), m_bool(value) {}
    UiMovieValue(int32_t value) : m_type(UiMovieValueType::Number), m_number(value) {}
    UiMovieValue(uint32_t value) : m_type(UiMovieValueType::Number), m_number(value) {}
    UiMovieValue(double value) : m_type(UiMovieValueType::Number), m_number(value) {}
    UiMovieValue(const char* text) : m_type(UiMovieValueType::String), m_text(text != nullptr ? text : "") {}
    UiMovieValue(const String& text) : m_type(UiMovieValueType::String), m_text(text) {}
    UiMovieValue(const char16_t* text)
        : m_type(UiMovieValueType::WideString), m_wide(text != nullptr ? text : u"")
    {
    }
    UiMovieValue(const WString& text) : m_type(UiMovieValueType::WideString), m_wide(text) {}

    UiMovieValueType GetType() const { return m_type; }
    bool IsUndefined() const { return m_type == UiMovieValueType::Undefined; }
    // The stored value of the matching type; false, 0 or empty for another type.
    bool GetBool() const { return m_type == UiMovieValueType::Boolean && m_bool; }
    double GetNumber() const { return m_type == UiMovieValueType::Number ? m_number : 0.0; }
    const String& GetString() const { return m_text; }
    const WString& GetWideString() const { return m_wide; }

    bool operator==(const UiMovieValue& other) const;
    bool operator!=(const UiMovieValue& other) const { return !(*this == other); }

private:
    UiMovieValueType m_type = UiMovieValueType::Undefined;
    bool m_bool = false;
    double m_number = 0.0;
    String m_text;
    WString m_wide;
};
