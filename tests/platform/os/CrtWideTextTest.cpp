/*
 * Checks that narrowing and widening text stay within a byte or character limit, and checks
 * printing through a va_list with the 64-bit format strings.
 */
#include "platform/os/CrtWideText.h"
#include "platform/os/CrtNumberFormat.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace
{

TEST(CrtWideText, ConversionsStayWithinTheirLimit)
{
    char narrow[4] = {'#', '#', '#', '#'};
    // Limited to 3 bytes: no terminator is written and nothing past the limit.
    EXPECT_EQ(Platform::NarrowWideText(narrow, u"ab\u4E00def", 3), 3u);
    EXPECT_EQ(narrow[0], 'a');
    EXPECT_EQ(narrow[2], Platform::kNarrowSubstitute);
    EXPECT_EQ(narrow[3], '#');
    EXPECT_EQ(Platform::NarrowWideText(narrow, u"\u00FF", 4), 1u);
    EXPECT_EQ(static_cast<unsigned char>(narrow[0]), 0xFF);
    EXPECT_EQ(narrow[1], 0);

    char16_t wide[3] = {u'#', u'#', u'#'};
    // Byte 0xE9 widens to the same value, and with room left a terminator follows at wide[2].
    EXPECT_EQ(Platform::WidenNarrowText(wide, "\xE9z", 3), 2u);
    EXPECT_EQ(wide[0], 0xE9);
    EXPECT_EQ(wide[2], 0);
    // With a limit of 1 only 'l' is written, and wide[1] keeps the 'z' from the call before.
    EXPECT_EQ(Platform::WidenNarrowText(wide, "long", 1), 1u);
    EXPECT_EQ(wide[1], u'z');
}

// Wraps PrintTextList, which takes a va_list, in a variadic call.
int Print(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = Platform::PrintTextList(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

TEST(CrtNumberFormat, SixtyFourBitFormatsRoundTrip)
{
    char buffer[32];
    EXPECT_EQ(Print(buffer, sizeof(buffer), Platform::kFormatInt64, INT64_MIN), 20);
    EXPECT_STREQ(buffer, "-9223372036854775808");
    EXPECT_EQ(Print(buffer, sizeof(buffer), Platform::kFormatUInt64, UINT64_MAX), 20);
    uint64_t value = 0;
    EXPECT_EQ(std::sscanf(buffer, Platform::kScanUInt64, &value), 1);
    EXPECT_EQ(value, UINT64_MAX);
    // The result is the full length, 6, while the 3-byte buffer holds "ab" and its terminator.
    EXPECT_EQ(Print(buffer, 3, "%s", "abcdef"), 6);
    EXPECT_STREQ(buffer, "ab");
}

} // namespace
