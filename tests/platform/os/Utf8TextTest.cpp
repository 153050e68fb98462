/*
 * Tests the UTF-8 and UTF-16 converters both ways on plain, accented and multi-byte text,
 * including a character outside the basic plane that needs a surrogate pair. It also checks that
 * malformed input on either side becomes U+FFFD replacement characters rather than failing or
 * being dropped.
 */
#include "platform/os/Utf8Text.h"

#include <gtest/gtest.h>

namespace
{

TEST(Utf8Text, ConvertsBothWays)
{
    struct Case
    {
        const char* utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"Ann", u"Ann"},
        {"Mémoire", u"Mémoire"},
        {"schließe", u"schließe"},
        {"\xe2\x82\xac", u"\u20ac"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},
    };
    for (const Case& c : cases)
    {
        // The streamed utf8 text names the failing case.
        EXPECT_EQ(Platform::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Platform::Utf16ToUtf8(c.utf16.c_str()), c.utf8) << c.utf8;
    }
}

TEST(Utf8Text, MalformedInputBecomesReplacementCharacters)
{
    EXPECT_EQ(Platform::Utf8ToUtf16("a\xff"
                                    "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Platform::Utf8ToUtf16("\xc3"), u"\uFFFD");         // cut short
    EXPECT_EQ(Platform::Utf8ToUtf16("\xc0\xaf"), u"\uFFFD");     // overlong
    EXPECT_EQ(Platform::Utf8ToUtf16("\xed\xa0\x80"), u"\uFFFD"); // a surrogate
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    // A lone high surrogate turns into the three-byte UTF-8 form of U+FFFD between the x and the
    // y.
    EXPECT_EQ(Platform::Utf16ToUtf8(lone), "x\xef\xbf\xbdy");
    // A null pointer gives an empty string.
    EXPECT_EQ(Platform::Utf8ToUtf16(nullptr), u"");
}

} // namespace
