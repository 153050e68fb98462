/*
 * Two values are equal only when their types match and so does the stored value of that type; any
 * two undefined values are equal.
 */
#include "game/ui/UiMovieValue.h"

bool UiMovieValue::operator==(const UiMovieValue& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type)
    {
    case UiMovieValueType::Undefined:
        return true;
    case UiMovieValueType::Boolean:
        return m_bool == other.m_bool;
    case UiMovieValueType::Number:
        return m_number == other.m_number;
    case UiMovieValueType::String:
        return m_text == other.m_text;
    case UiMovieValueType::WideString:
        return m_wide == other.m_wide;
    }
    // Only a type value outside the enumeration gets here.
    return false;
}
