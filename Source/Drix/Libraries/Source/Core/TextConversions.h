#pragma once

#include "Core/String.h"
#include "Core/WString.h"

#include <cstdarg>
#include <cstdint>

// The fixed conversions between numbers and text used by Format, the command
// line, configuration texts and debug output, for String and WString alike.
//
// Parsers return 0 on success and 1 on failure. Each scans the whole text with
// one fixed format and succeeds only when exactly one field was read; text after
// the number is ignored. Formats: bool, int "%d"; unsigned "%u"; 64-bit signed
// and unsigned decimal; float and double "%f" (a double is read as a float and
// widened, so it carries float precision); 8- and 16-bit numbers "%i" (decimal,
// 0x hexadecimal or 0 octal). A wide text is narrowed first.
//
// The parsers of bools, 32- and 64-bit numbers, floats and doubles always set
// their output (0 or false on failure). A bool, 32- or 64-bit number outside
// its type's range fails like malformed text; an unsigned type reads a leading
// minus as its format does ("-1" is the type's maximum), the magnitude within
// the type. ParseUInt8, ParseInt16 and ParseUInt16 leave the output untouched
// when no number can be read, and store the number's low bits while failing
// when it is out of range. ParseChar leaves it untouched on failure.
int ParseBoolNumber(const String& text, bool& out);
int ParseInt(const String& text, int32_t& out);
int ParseUnsigned(const String& text, uint32_t& out);
int ParseInt64(const String& text, int64_t& out);
int ParseUnsigned64(const String& text, uint64_t& out);
int ParseFloat(const String& text, float& out);
int ParseDouble(const String& text, double& out);
int ParseUInt8(const String& text, uint8_t& out);
int ParseInt16(const String& text, int16_t& out);
int ParseUInt16(const String& text, uint16_t& out);
// The text must hold exactly one character, which becomes the output.
int ParseChar(const String& text, char& out);

int ParseBoolNumber(const WString& text, bool& out);
int ParseInt(const WString& text, int32_t& out);
int ParseUnsigned(const WString& text, uint32_t& out);
int ParseInt64(const WString& text, int64_t& out);
int ParseUnsigned64(const WString& text, uint64_t& out);
int ParseFloat(const WString& text, float& out);
int ParseDouble(const WString& text, double& out);
int ParseUInt8(const WString& text, uint8_t& out);
int ParseInt16(const WString& text, int16_t& out);
int ParseUInt16(const WString& text, uint16_t& out);
int ParseChar(const WString& text, char16_t& out);

// Formatters write the value's text into out and return 1 when the printed text
// is empty, else 0. bool gives "1" or "0"; signed numbers "%d" style decimal and
// unsigned ones "%u" style, each at its full width (long is 64-bit here and is
// printed as such); float gives "%f" of the value widened to double (six
// decimals, no exponent); double is narrowed to float first.
int ToText(bool value, String& out);
int ToText(int value, String& out);
int ToText(long value, String& out);
int ToText(long long value, String& out);
int ToText(unsigned value, String& out);
int ToText(unsigned long value, String& out);
int ToText(unsigned long long value, String& out);
int ToText(float value, String& out);
int ToText(double value, String& out);

int ToText(bool value, WString& out);
int ToText(int value, WString& out);
int ToText(long value, WString& out);
int ToText(long long value, WString& out);
int ToText(unsigned value, WString& out);
int ToText(unsigned long value, WString& out);
int ToText(unsigned long long value, WString& out);
int ToText(float value, WString& out);
int ToText(double value, WString& out);

// Bounded formatted print into a buffer of size characters: at most size - 1
// characters and always a terminator (size > 0). Returns the length of the full
// output, so a result >= size means the buffer holds a truncated text.
int FormatText(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatTextList(char* buffer, size_t size, const char* format, va_list arguments);

// The same for wide text. The format's units must be narrow characters (units
// above 255 are printed as '?'); %s and %c arguments are narrow texts and
// characters, as in FormatText. The output is widened unit by byte.
int FormatWideText(char16_t* buffer, size_t size, const char16_t* format, ...);
int FormatWideTextList(char16_t* buffer, size_t size, const char16_t* format, va_list arguments);
