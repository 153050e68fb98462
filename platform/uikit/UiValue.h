#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform
{

enum class UiValueType : uint8_t
{
    Undefined,
    Boolean,
    Number,
    String,     // narrow text, UTF-8
    WideString, // 16-bit text, UTF-16
};

// One value exchanged with a movie: an argument or result of Invoke, the
// value of SetVariable and GetVariable.
class UiValue
{
public:
    UiValue() = default; // undefined
    UiValue(bool value) : m_type(UiValueType::Boolean), m_bool(value) {}
    UiValue(int value) : m_type(UiValueType::Number), m_number(value) {}
    UiValue(double value) : m_type(UiValueType::Number), m_number(value) {}
    UiValue(const char* text) : m_type(UiValueType::String), m_text(text != nullptr ? text : "") {}
    UiValue(std::string text) : m_type(UiValueType::String), m_text(std::move(text)) {}
    UiValue(const char16_t* text) : m_type(UiValueType::WideString), m_wide(text != nullptr ? text : u"") {}
    UiValue(std::u16string text) : m_type(UiValueType::WideString), m_wide(std::move(text)) {}

    UiValueType GetType() const { return m_type; }
    bool IsUndefined() const { return m_type == UiValueType::Undefined; }
    bool IsBool() const { return m_type == UiValueType::Boolean; }
    bool IsNumber() const { return m_type == UiValueType::Number; }
    bool IsText() const { return m_type == UiValueType::String || m_type == UiValueType::WideString; }

    // The stored value of the matching type (false, 0 or empty for another type).
    bool GetBool() const { return m_type == UiValueType::Boolean && m_bool; }
    double GetNumber() const { return m_type == UiValueType::Number ? m_number : 0.0; }
    const std::string& GetString() const { return m_text; }
    const std::u16string& GetWideString() const { return m_wide; }

    // Conversions as a movie makes them: numbers are true when not 0 and
    // not NaN, texts when not empty and not "false"; a text that is a number
    // converts to it, any other to NaN; numbers print without trailing zeros.
    bool ToBool() const;
    double ToNumber() const;
    std::string ToText() const;
    std::u16string ToWideText() const;

    bool operator==(const UiValue& other) const;
    bool operator!=(const UiValue& other) const { return !(*this == other); }

private:
    UiValueType m_type = UiValueType::Undefined;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_text;
    std::u16string m_wide;
};

} // namespace Platform
