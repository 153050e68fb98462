/*
 * Converts one movie value between its kinds (boolean, number, narrow or wide text, undefined) and
 * compares two values by kind and content. Text goes to a number through narrow text, and wide
 * text goes through narrow text whenever another kind is asked for.
 */
#include "platform/uikit/UiValue.h"

#include "platform/uikit/UiMovieData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Platform
{

bool UiValue::ToBool() const
{
    switch (m_type)
    {
    case UiValueType::Boolean:
        return m_bool;
    case UiValueType::Number:
        // NaN counts as false even though it differs from 0.0.
        return m_number != 0.0 && !std::isnan(m_number);
    case UiValueType::String:
        return !m_text.empty() && m_text != "false";
    case UiValueType::WideString:
        return !m_wide.empty() && m_wide != u"false";
    case UiValueType::Undefined:
        break;
    }
    return false;
}

double UiValue::ToNumber() const
{
    switch (m_type)
    {
    case UiValueType::Boolean:
        return m_bool ? 1.0 : 0.0;
    case UiValueType::Number:
        return m_number;
    case UiValueType::String:
    case UiValueType::WideString:
    {
        const std::string text = ToText();
        // Empty text gives NaN rather than 0.
        if (text.empty())
            return NAN;
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // Anything left after the number gives NaN, so "12" gives 12 and "12px" gives NaN.
        return end != nullptr && *end == '\0' ? value : NAN;
    }
    case UiValueType::Undefined:
        break;
    }
    return NAN;
}

std::string UiValue::ToText() const
{
    switch (m_type)
    {
    case UiValueType::Boolean:
        return m_bool ? "true" : "false";
    case UiValueType::Number:
    {
        if (std::isnan(m_number))
            return "NaN";
        char buffer[32];
        // %.15g drops trailing zeros: 3.0 prints "3" and 0.5 prints "0.5".
        std::snprintf(buffer, sizeof(buffer), "%.15g", m_number);
        return buffer;
    }
    case UiValueType::String:
        return m_text;
    case UiValueType::WideString:
        return UiUtf16ToUtf8(m_wide);
    case UiValueType::Undefined:
        break;
    }
    return "undefined";
}

std::u16string UiValue::ToWideText() const
{
    // Wide text is returned as stored, skipping the UTF-8 round trip.
    return m_type == UiValueType::WideString ? m_wide : UiUtf8ToUtf16(ToText());
}

bool UiValue::operator==(const UiValue& other) const
{
    // Different kinds never match, so 1 and "1" differ.
    if (m_type != other.m_type)
        return false;
    switch (m_type)
    {
    case UiValueType::Boolean:
        return m_bool == other.m_bool;
    case UiValueType::Number:
        // NaN never equals itself here.
        return m_number == other.m_number;
    case UiValueType::String:
        return m_text == other.m_text;
    case UiValueType::WideString:
        return m_wide == other.m_wide;
    case UiValueType::Undefined:
        break;
    }
    // Two undefined values are equal.
    return true;
}

} // namespace Platform
