/*
 * Converts between numbers and text for String and WString. Parsers scan with sscanf through
 * ScanOne. The decimal 32- and 64-bit parsers then reread the digits with ReadDecimal to reject
 * numbers outside the type's range, while the 8- and 16-bit ones scan "%i" in 64 bits and
 * range-check; each WString parser narrows its text and delegates. Formatters print into a stack
 * buffer with FormatText and assign it, and the wide ones print narrow and widen.
 * FormatWideTextList narrows its format, measures, prints narrow into a heap buffer and widens the
 * result into the caller's buffer.
 */
#include "Core/TextConversions.h"

#include "platform/os/CrtNumberFormat.h"
#include "platform/os/CrtWideText.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{

// "%i" (decimal, 0x hexadecimal or 0 octal) into a 64-bit number.
constexpr const char* kScanAnyBase64 = "%" SCNi64;

// Scans one field of text with format; true when exactly one was read.
template <class T> bool ScanOne(const String& text, const char* format, T& value)
{
    // sscanf returns the count of assigned fields, 0 when the first field does not match and EOF
    // when the input ends first, so only a result of 1 counts.
    return std::sscanf(text.CStr(), format, &value) == 1;
}

template <class T> int ParseExact(const String& text, const char* format, T& out)
{
    T value{};
    const bool read = ScanOne(text, format, value);
    // Out is written on both paths, with T{} on failure.
    out = read ? value : T{};
    return read ? 0 : 1;
}

// The magnitude and sign of the decimal number "%d" and "%u" read at the start
// of text (blanks, an optional sign, digits); false when the digits do not fit
// in 64 bits.
bool ReadDecimal(const char* text, bool& negative, uint64_t& magnitude)
{
    // The cast to unsigned char keeps bytes above 127 from reaching isspace as negative values.
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        const uint64_t digit = static_cast<uint64_t>(*text - '0');
        // True exactly when magnitude * 10 + digit would pass the 64-bit maximum: with magnitude
        // 1844674407370955161, digit 5 passes and gives the maximum, while digit 6 fails.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

// A decimal T: fails (out 0) for text the scan cannot read and for a number
// outside T's range, which the scan alone would wrap or saturate. An unsigned
// type takes a leading minus as its format does, the magnitude negated in T's
// width, so the magnitude must fit T.
template <class T> int ParseDecimal(const String& text, const char* format, T& out)
{
    using Limits = std::numeric_limits<T>;
    out = T{};
    T value{};
    bool negative = false;
    uint64_t magnitude = 0;
    // The scan proves the text well formed and supplies the value; the separate reread supplies
    // the true magnitude, which the scan's own result may have wrapped or saturated.
    if (!ScanOne(text, format, value) || !ReadDecimal(text.CStr(), negative, magnitude))
        return 1;
    // A negative signed number may reach one past the maximum: for int32_t, "-2147483648" is
    // allowed while "2147483648" fails. For unsigned types the limit is the maximum, so "-1"
    // (magnitude 1) passes with the scan's value.
    const uint64_t limit = Limits::is_signed && negative ? static_cast<uint64_t>(Limits::max()) + 1
                                                         : static_cast<uint64_t>(Limits::max());
    if (magnitude > limit)
        return 1;
    out = value;
    return 0;
}

// "%i" read in 64 bits, range-checked against T; out untouched when nothing
// reads. A number past 64 bits reads as the widest and fails the check.
template <class T> int ParseSmall(const String& text, T& out, int minimum, int maximum)
{
    int64_t value = 0;
    if (!ScanOne(text, kScanAnyBase64, value))
        return 1;
    // Stored before the range check, so out-of-range text leaves the low bits: ParseUInt8 of
    // "0x1FF" reads 511, stores 255 and returns 1.
    out = static_cast<T>(value);
    return (value < minimum || value > maximum) ? 1 : 0;
}

// Prints into a local buffer and assigns it to out; 1 when the text is empty.
template <class Value> int PrintInto(String& out, size_t bufferSize, const char* format, Value value)
{
    // bufferSize caps the print inside this 256-character buffer, so it must not exceed 256.
    char buffer[256];
    const int length = FormatText(buffer, bufferSize, format, value);
    out = buffer;
    return length <= 0 ? 1 : 0;
}

template <class Value> int PrintWideInto(WString& out, const char* format, Value value)
{
    String narrow;
    // Always prints with the full 256 characters, whatever the value's type.
    const int result = PrintInto(narrow, 256, format, value);
    out = WidenString(narrow);
    return result;
}

// 64 holds any 64-bit decimal (at most 20 digits and a sign); 256 holds "%f" of the largest float,
// which is 39 integer digits plus six decimals.
constexpr size_t kIntegerBuffer = 64;
constexpr size_t kRealBuffer = 256;

String NarrowFormat(const char16_t* format)
{
    return NarrowString(WString(format));
}

} // namespace

int ParseBoolNumber(const String& text, bool& out)
{
    int32_t value = 0;
    const int result = ParseInt(text, value);
    // Any non-zero number is true ("2" gives true); a failed parse leaves 0, so false.
    out = value != 0;
    return result;
}

int ParseInt(const String& text, int32_t& out)
{
    return ParseDecimal(text, Platform::kFormatInt, out);
}

int ParseUnsigned(const String& text, uint32_t& out)
{
    return ParseDecimal(text, Platform::kFormatUnsigned, out);
}

int ParseInt64(const String& text, int64_t& out)
{
    return ParseDecimal(text, Platform::kScanInt64, out);
}

int ParseUnsigned64(const String& text, uint64_t& out)
{
    return ParseDecimal(text, Platform::kScanUInt64, out);
}

int ParseFloat(const String& text, float& out)
{
    return ParseExact(text, Platform::kFormatReal, out);
}

int ParseDouble(const String& text, double& out)
{
    float value = 0.0f;
    // ParseFloat writes 0 on failure, so out is always set.
    const int result = ParseFloat(text, value);
    out = value;
    return result;
}

int ParseUInt8(const String& text, uint8_t& out)
{
    return ParseSmall(text, out, 0, 255);
}

int ParseInt16(const String& text, int16_t& out)
{
    return ParseSmall(text, out, -32768, 32767);
}

int ParseUInt16(const String& text, uint16_t& out)
{
    return ParseSmall(text, out, 0, 65535);
}

int ParseChar(const String& text, char& out)
{
    if (text.Size() != 1)
        return 1;
    out = text[0];
    return 0;
}

// Each WString parser below narrows the whole text and defers to its String form, so the same
// formats and failure rules apply.
int ParseBoolNumber(const WString& text, bool& out)
{
    return ParseBoolNumber(NarrowString(text), out);
}

int ParseInt(const WString& text, int32_t& out)
{
    return ParseInt(NarrowString(text), out);
}

int ParseUnsigned(const WString& text, uint32_t& out)
{
    return ParseUnsigned(NarrowString(text), out);
}

int ParseInt64(const WString& text, int64_t& out)
{
    return ParseInt64(NarrowString(text), out);
}

int ParseUnsigned64(const WString& text, uint64_t& out)
{
    return ParseUnsigned64(NarrowString(text), out);
}

int ParseFloat(const WString& text, float& out)
{
    return ParseFloat(NarrowString(text), out);
}

int ParseDouble(const WString& text, double& out)
{
    return ParseDouble(NarrowString(text), out);
}

int ParseUInt8(const WString& text, uint8_t& out)
{
    return ParseUInt8(NarrowString(text), out);
}

int ParseInt16(const WString& text, int16_t& out)
{
    return ParseInt16(NarrowString(text), out);
}

int ParseUInt16(const WString& text, uint16_t& out)
{
    return ParseUInt16(NarrowString(text), out);
}

int ParseChar(const WString& text, char16_t& out)
{
    if (text.Size() != 1)
        return 1;
    out = text[0];
    return 0;
}

int ToText(bool value, String& out)
{
    out = value ? "1" : "0";
    return 0;
}

int ToText(int value, String& out)
{
    return PrintInto(out, kIntegerBuffer, Platform::kFormatInt, value);
}

int ToText(long value, String& out)
{
    // Widened to int64_t so one 64-bit format serves both long and long long.
    return PrintInto(out, kIntegerBuffer, Platform::kFormatInt64, static_cast<int64_t>(value));
}

int ToText(long long value, String& out)
{
    return PrintInto(out, kIntegerBuffer, Platform::kFormatInt64, static_cast<int64_t>(value));
}

int ToText(unsigned value, String& out)
{
    return PrintInto(out, kIntegerBuffer, Platform::kFormatUnsigned, value);
}

int ToText(unsigned long value, String& out)
{
    return PrintInto(out, kIntegerBuffer, Platform::kFormatUInt64, static_cast<uint64_t>(value));
}

int ToText(unsigned long long value, String& out)
{
    return PrintInto(out, kIntegerBuffer, Platform::kFormatUInt64, static_cast<uint64_t>(value));
}

int ToText(float value, String& out)
{
    return PrintInto(out, kRealBuffer, Platform::kFormatReal, static_cast<double>(value));
}

int ToText(double value, String& out)
{
    return ToText(static_cast<float>(value), out);
}

int ToText(bool value, WString& out)
{
    out = value ? u"1" : u"0";
    return 0;
}

int ToText(int value, WString& out)
{
    return PrintWideInto(out, Platform::kFormatInt, value);
}

int ToText(long value, WString& out)
{
    return PrintWideInto(out, Platform::kFormatInt64, static_cast<int64_t>(value));
}

int ToText(long long value, WString& out)
{
    return PrintWideInto(out, Platform::kFormatInt64, static_cast<int64_t>(value));
}

int ToText(unsigned value, WString& out)
{
    return PrintWideInto(out, Platform::kFormatUnsigned, value);
}

int ToText(unsigned long value, WString& out)
{
    return PrintWideInto(out, Platform::kFormatUInt64, static_cast<uint64_t>(value));
}

int ToText(unsigned long long value, WString& out)
{
    return PrintWideInto(out, Platform::kFormatUInt64, static_cast<uint64_t>(value));
}

int ToText(float value, WString& out)
{
    return PrintWideInto(out, Platform::kFormatReal, static_cast<double>(value));
}

int ToText(double value, WString& out)
{
    return ToText(static_cast<float>(value), out);
}

int FormatText(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The list form does the work; va_start and va_end bracket the call, as variadic forwarding
    // requires.
    const int length = FormatTextList(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

int FormatTextList(char* buffer, size_t size, const char* format, va_list arguments)
{
    return Platform::PrintTextList(buffer, size, format, arguments);
}

int FormatWideText(char16_t* buffer, size_t size, const char16_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = FormatWideTextList(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

int FormatWideTextList(char16_t* buffer, size_t size, const char16_t* format, va_list arguments)
{
    // The wide format is turned into narrow text once and used for both prints below.
    const String narrowFormat = NarrowFormat(format);
    va_list measure;
    // Measuring consumes a va_list, so it runs on a copy and the real print below still gets the
    // original arguments.
    va_copy(measure, arguments);
    const int length = Platform::PrintTextList(nullptr, 0, narrowFormat.CStr(), measure);
    va_end(measure);
    if (length < 0)
    {
        // On a failed measure the buffer is left empty when it has room, and the error length is
        // returned.
        if (size > 0)
            buffer[0] = 0;
        return length;
    }
    char* narrow = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    Platform::PrintTextList(narrow, static_cast<size_t>(length) + 1, narrowFormat.CStr(), arguments);
    if (size > 0)
    {
        // The widening is limited to size - 1 units so the terminator fits: size 4 with output
        // "hello" gives "hel", and the full narrow length 5 is returned.
        const size_t count = Platform::WidenNarrowText(buffer, narrow, size - 1);
        buffer[count] = 0;
    }
    std::free(narrow);
    return length;
}
