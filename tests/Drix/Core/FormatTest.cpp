/*
 * Table tests for Format, which fills numbered placeholders in a pattern with arguments streamed
 * in by <<, read back through CStr. Each case builds a Format from its pattern, streams its
 * arguments through a lambda and compares the result. A second test fixes the text produced for
 * each argument type.
 */
#include "Core/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace
{

TEST(Format, Substitution)
{
    struct Case
    {
        const char* pattern;
        std::function<void(Format&)> append;
        const char* expected;
    };
    // Doubled braces give literal braces; characters other than digits inside braces are ignored,
    // so {x} and {} mean {0} and { 2} means {2}; a missing argument expands to nothing, and an
    // unclosed placeholder at the end is dropped.
    const Case cases[] = {
        {"{0} of {1}", [](Format& f) { f << 3 << 5; }, "3 of 5"},
        {"{{{0}}}", [](Format& f) { f << 7; }, "{7}"},
        {"{1}{0}",
         [](Format& f)
         {
             f << "a"
               << "b";
         },
         "ba"},
        {"{x}-{}", [](Format& f) { f << "z"; }, "z-z"},
        {"{{0}}", [](Format& f) { f << 1 << 2; }, "{0}"},
        {"a{{b}}c", [](Format&) {}, "a{b}c"},
        {"{0}{0}", [](Format& f) { f << "ab"; }, "abab"},
        {"n={ 2}", [](Format& f) { f << 0 << 1 << 2; }, "n=2"},
        {"SearchableKey{0}", [](Format& f) { f << 12u; }, "SearchableKey12"},
        {"{0}", [](Format& f) { f << "{1}"; }, "{1}"},   // arguments are not interpreted
        {"[{3}]", [](Format& f) { f << 1; }, "[]"},      // no such argument
        {"tail {0", [](Format& f) { f << 1; }, "tail "}, // ends inside a placeholder
        {"", [](Format& f) { f << 1; }, ""},
    };
    for (const Case& c : cases)
    {
        Format format(c.pattern);
        c.append(format);
        EXPECT_STREQ(format.CStr(), c.expected) << c.pattern;
    }
}

TEST(Format, ArgumentTexts)
{
    Format format("{0} {1} {2} {3} {4} {5} {6} {7}");
    // A bool prints as 1, INT32_MIN and 64-bit values print in full, and floating values print
    // with six decimals.
    format << true << int8_t(-5) << uint16_t(65535) << -2147483647 - 1 << 4294967295u << int64_t(-9000000000)
           << 0.1 << 1.5f;
    EXPECT_STREQ(format.CStr(), "1 -5 65535 -2147483648 4294967295 -9000000000 0.100000 1.500000");
    // Asking again gives the same text.
    EXPECT_STREQ(format.CStr(), "1 -5 65535 -2147483648 4294967295 -9000000000 0.100000 1.500000");

    // A String pattern works the same way; the second argument has no placeholder and is ignored.
    Format fromString(String("{0}!"));
    fromString << String("hi") << uint64_t(18446744073709551615ull);
    EXPECT_STREQ(fromString.CStr(), "hi!");
}

} // namespace
