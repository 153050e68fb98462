/*
 * Tests the number parsers and formatters for narrow and wide text. Each parser returns 0 on
 * success and 1 on failure and writes its result through a reference. Narrow and wide overloads
 * are run over the same cases and must agree. Beyond whole-number parsing at and past each type's
 * limits, the tests cover the small-integer, bool, real and char parsers, fixed ToText formats,
 * and FormatText truncation with its reported full length.
 */
#include "Core/TextConversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace
{

TEST(TextConversions, ParseIntAndUnsigned)
{
    const struct
    {
        const char* text;
        int result;
        int32_t value;
    } cases[] = {
        {" 42abc", 0, 42}, {"abc", 1, 0}, {"", 1, 0}, {"-17", 0, -17}, {"0x10", 0, 0}, {"+8", 0, 8},
    };
    for (const auto& c : cases)
    {
        int32_t value = 1234;
        EXPECT_EQ(ParseInt(String(c.text), value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // The same case is repeated through WidenString to check the wide overload.
        int32_t wideValue = 1234;
        EXPECT_EQ(ParseInt(WidenString(String(c.text)), wideValue), c.result) << c.text;
        EXPECT_EQ(wideValue, c.value) << c.text;
    }
    uint32_t u = 7;
    // 4000000000 is past INT32_MAX but fits a uint32_t.
    EXPECT_EQ(ParseUnsigned(String("4000000000"), u), 0);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(ParseUnsigned(String("x"), u), 1);
    EXPECT_EQ(u, 0u);
}

TEST(TextConversions, Parse64BitValuesInFull)
{
    int64_t s = 0;
    EXPECT_EQ(ParseInt64(String("-9223372036854775807"), s), 0);
    EXPECT_EQ(s, -9223372036854775807LL);
    uint64_t u = 0;
    EXPECT_EQ(ParseUnsigned64(String("15111167407291705532"), u), 0);
    // The decimal text equals 0xD1B5A6B1CD1528BC, which shows all 64 bits survive parsing.
    EXPECT_EQ(u, 0xD1B5A6B1CD1528BCull);
    EXPECT_EQ(ParseUnsigned64(WString(u"18446744073709551615"), u), 0);
    EXPECT_EQ(u, 0xFFFFFFFFFFFFFFFFull);
    // A lone sign has no digits, so parsing fails and writes 0.
    EXPECT_EQ(ParseInt64(String("-"), s), 1);
    EXPECT_EQ(s, 0);
}

// Each parser at its type's limits and one past them: a number that does not
// fit fails and sets 0, never a wrapped or saturated value.
template <class T> struct LimitCase
{
    const char* text;
    int result;
    T value;
};

template <class T>
void ExpectLimits(int (*parse)(const String&, T&), int (*parseWide)(const WString&, T&),
                  std::initializer_list<LimitCase<T>> cases)
{
    for (const LimitCase<T>& c : cases)
    {
        // Starting from 7 shows that a failure writes 0 instead of keeping the old value.
        T value = 7;
        EXPECT_EQ(parse(String(c.text), value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        T wideValue = 7;
        EXPECT_EQ(parseWide(WidenString(String(c.text)), wideValue), c.result) << c.text;
        EXPECT_EQ(wideValue, c.value) << c.text;
    }
}

TEST(TextConversions, ParseNumbersFailPastTheirTypesLimits)
{
    ExpectLimits<int32_t>(ParseInt, ParseInt,
                          {{"2147483647", 0, INT32_MAX},
                           {"2147483648", 1, 0},
                           {"-2147483648", 0, INT32_MIN},
                           {"-2147483649", 1, 0},
                           {"99999999999", 1, 0},
                           {" +0002147483647x", 0, INT32_MAX},
                           {"99999999999999999999999", 1, 0}});
    ExpectLimits<uint32_t>(ParseUnsigned, ParseUnsigned,
                           {{"4294967295", 0, UINT32_MAX},
                            {"4294967296", 1, 0},
                            {"-1", 0, UINT32_MAX},
                            {"-4294967295", 0, 1u},
                            {"-4294967296", 1, 0},
                            {"99999999999", 1, 0}});
    ExpectLimits<int64_t>(ParseInt64, ParseInt64,
                          {{"9223372036854775807", 0, INT64_MAX},
                           {"9223372036854775808", 1, 0},
                           {"-9223372036854775808", 0, INT64_MIN},
                           {"-9223372036854775809", 1, 0},
                           {"18446744073709551616", 1, 0}});
    ExpectLimits<uint64_t>(ParseUnsigned64, ParseUnsigned64,
                           {{"18446744073709551615", 0, UINT64_MAX},
                            {"18446744073709551616", 1, 0},
                            {"-1", 0, UINT64_MAX},
                            {"-18446744073709551615", 0, 1u},
                            {"-18446744073709551616", 1, 0},
                            {"184467440737095516150", 1, 0}});

    bool flag = true;
    // 4294967296 is 2^32; the bool parser fails on it and writes false.
    EXPECT_EQ(ParseBoolNumber(String("4294967296"), flag), 1);
    EXPECT_FALSE(flag);
    // Past 64 bits the small types still fail rather than read a wrapped 0.
    uint8_t u8 = 5;
    EXPECT_EQ(ParseUInt8(String("4294967296"), u8), 1);
    int16_t i16 = 5;
    EXPECT_EQ(ParseInt16(String("-99999999999999999999"), i16), 1);
    uint16_t u16 = 5;
    // 0x10000 is 65536, one past the uint16_t maximum, and its low 16 bits are 0.
    EXPECT_EQ(ParseUInt16(String("0x10000"), u16), 1);
    EXPECT_EQ(u16, 0);
}

TEST(TextConversions, ParseSmallIntegersKeepLowBitsWhenOutOfRange)
{
    uint8_t u8 = 5;
    EXPECT_EQ(ParseUInt8(String("0x1F"), u8), 0);
    EXPECT_EQ(u8, 31);
    EXPECT_EQ(ParseUInt8(String("300"), u8), 1);
    // 300 is past 255, so the parse fails but keeps the low bits: 300 - 256 = 44.
    EXPECT_EQ(u8, 44);
    EXPECT_EQ(ParseUInt8(String("010"), u8), 0);
    EXPECT_EQ(u8, 8);
    u8 = 9;
    EXPECT_EQ(ParseUInt8(String("zz"), u8), 1);
    EXPECT_EQ(u8, 9); // untouched when nothing reads

    int16_t i16 = 0;
    EXPECT_EQ(ParseInt16(String("-32768"), i16), 0);
    EXPECT_EQ(i16, -32768);
    // 32768 is one past the int16_t maximum and fails; the value written is not checked here.
    EXPECT_EQ(ParseInt16(String("32768"), i16), 1);
    uint16_t u16 = 0;
    EXPECT_EQ(ParseUInt16(String("65535"), u16), 0);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(ParseUInt16(String("-1"), u16), 1);
    // -1 is refused by the unsigned 16-bit parser, yet its low 16 bits, 65535, are written.
    EXPECT_EQ(u16, 65535);
}

TEST(TextConversions, ParseBoolRealAndChar)
{
    bool b = false;
    // Any nonzero number reads as true; the word "true" is not a number, so it fails and writes
    // false.
    EXPECT_EQ(ParseBoolNumber(String("2"), b), 0);
    EXPECT_TRUE(b);
    EXPECT_EQ(ParseBoolNumber(String("true"), b), 1);
    EXPECT_FALSE(b);

    float f = 0;
    // Trailing text after the number is ignored.
    EXPECT_EQ(ParseFloat(String(" 1.25x"), f), 0);
    EXPECT_EQ(f, 1.25f);
    double d = 0;
    EXPECT_EQ(ParseDouble(String("0.1"), d), 0);
    EXPECT_EQ(d, static_cast<double>(0.1f)); // float precision, widened
    EXPECT_EQ(ParseDouble(String("nothing"), d), 1);
    // A failed real parse writes 0.
    EXPECT_EQ(d, 0.0);

    char c = 'q';
    // Exactly one character is needed: "ab" and "" both fail and leave c as it was.
    EXPECT_EQ(ParseChar(String("ab"), c), 1);
    EXPECT_EQ(ParseChar(String(""), c), 1);
    EXPECT_EQ(c, 'q');
    EXPECT_EQ(ParseChar(String("z"), c), 0);
    EXPECT_EQ(c, 'z');
    char16_t wc = 0;
    // The wide form keeps a unit above 255 intact.
    EXPECT_EQ(ParseChar(WString(u"\u4E00"), wc), 0);
    EXPECT_EQ(wc, u'\u4E00');
}

TEST(TextConversions, FixedOutputFormats)
{
    String s;
    WString w;
    // After each ToText call, checks the success code and the text it left in s.
    const auto expectText = [&](int result, const char* expected)
    {
        EXPECT_EQ(result, 0);
        EXPECT_STREQ(s.CStr(), expected);
    };
    expectText(ToText(true, s), "1");
    expectText(ToText(false, s), "0");
    expectText(ToText(-42, s), "-42");
    expectText(ToText(4000000000u, s), "4000000000");
    expectText(ToText(static_cast<long>(-5000000000LL), s), "-5000000000");
    // The minimum is written as -max - 1 because 9223372036854775808 does not fit a signed
    // literal; its full magnitude must still print.
    expectText(ToText(-9223372036854775807LL - 1, s), "-9223372036854775808");
    expectText(ToText(0xFFFFFFFFFFFFFFFFull, s), "18446744073709551615");
    // Reals are written with six decimals.
    expectText(ToText(1.5f, s), "1.500000");
    expectText(ToText(0.1, s), "0.100000");
    expectText(ToText(1e20, s), "100000002004087734272.000000"); // narrowed to float first

    EXPECT_EQ(ToText(-3.4e38f, s), 0);
    EXPECT_EQ(s.Size(), 47u); // a sign, 39 digits, the point and six decimals fit

    EXPECT_EQ(ToText(-7LL, w), 0);
    EXPECT_TRUE(w == u"-7");
    EXPECT_EQ(ToText(2.25f, w), 0);
    EXPECT_TRUE(w == u"2.250000");
    EXPECT_EQ(ToText(true, w), 0);
    EXPECT_TRUE(w == u"1");
}

TEST(TextConversions, FormatTextTruncatesAndReportsTheFullLength)
{
    char buffer[4];
    std::memset(buffer, 'x', sizeof(buffer));
    // The return is the full formatted length, 10, even though only "012" and the terminator fit.
    EXPECT_EQ(FormatText(buffer, sizeof(buffer), "%s", "0123456789"), 10);
    EXPECT_STREQ(buffer, "012");
    EXPECT_EQ(FormatText(buffer, sizeof(buffer), "%d", 7), 1);
    EXPECT_STREQ(buffer, "7");

    char16_t wide[4];
    // %s takes narrow text here; the full "ab-12" is 5 units, and a buffer of 4 keeps "ab-".
    EXPECT_EQ(FormatWideText(wide, 4, u"%s-%d", "ab", 12), 5);
    EXPECT_EQ(CompareWideText(wide, u"ab-"), 0);
    char16_t roomy[16];
    // %04i pads with zeros to four digits, giving "E0003".
    EXPECT_EQ(FormatWideText(roomy, 16, u"E%04i", 3), 5);
    EXPECT_EQ(CompareWideText(roomy, u"E0003"), 0);
}

} // namespace
