/*
 * Tests String and WString storage and the text helpers around them. Covered are the shared empty
 * text, exact allocation on construction and copy, the growth rule for single appends, appends and
 * assignments whose source is the string itself, and Reserve, Concat and Substring. Table-driven
 * cases cover the find, trim, split and collapse functions, byte and wide comparison, checked
 * copies, and byte-to-unit narrowing and widening. Allocation sizes are measured in characters
 * including the terminator.
 */
#include "Core/String.h"
#include "Core/WString.h"

#include <gtest/gtest.h>

namespace
{

// Allocation in characters, as the growth rules speak of it.
template <class S> size_t Allocation(const S& s)
{
    // Capacity leaves out the terminator, so adding one counts it: "hello" with capacity 5 gives
    // 6.
    return s.Capacity() + 1;
}

TEST(String, EmptyStringsShareOneTextUntilAskedForStorage)
{
    String byDefault;
    String fromEmptyText("");
    String made = String::MakeEmpty();
    for (const String* s : {&byDefault, &fromEmptyText, &made})
    {
        EXPECT_EQ(s->Size(), 0u);
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_EQ(*s->End(), 0);
    }
    // Default construction keeps the shared empty text, while MakeEmpty gives the string storage
    // of its own.
    EXPECT_TRUE(byDefault.IsSharedEmpty());
    EXPECT_FALSE(made.IsSharedEmpty());
    EXPECT_TRUE(WString().IsSharedEmpty());
    String copy(byDefault);
    // Copying the shared empty text allocates just the terminator.
    EXPECT_EQ(Allocation(copy), 1u);
}

TEST(String, ConstructionAndCopiesAllocateExactly)
{
    String text("hello");
    EXPECT_EQ(Allocation(text), 6u);
    String part("hello world", 5);
    EXPECT_TRUE(part == "hello");
    EXPECT_EQ(Allocation(part), 6u);
    EXPECT_EQ(Allocation(String('x')), 2u);
    EXPECT_EQ(Allocation(String::WithCapacity(10)), 11u);
    String roomy = String::CopyWithCapacity(text, 20);
    EXPECT_EQ(Allocation(roomy), 21u);
    // A plain copy allocates only what the text needs, not the source's spare room.
    EXPECT_EQ(Allocation(String(roomy)), 6u);
    EXPECT_EQ(Allocation(String::CopyWithCapacity(text, 2)), 6u);
}

TEST(String, SingleCharacterAppendsGrowByHalfPlusTwo)
{
    String s;
    // The values follow new = old + old / 2 + 2 with integer halving, applied when an append no
    // longer fits. Starting from 1 this gives 3, then 6 (3 + 1 + 2), then 11 (6 + 3 + 2), then 18
    // (11 + 5 + 2).
    const size_t expected[] = {3, 3, 6, 6, 6, 11, 11, 11, 11, 11, 18};
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i)
    {
        s.PushBack(static_cast<char>('a' + i));
        EXPECT_EQ(Allocation(s), expected[i]) << "after " << i + 1 << " appends";
    }
    EXPECT_TRUE(s == "abcdefghijk");

    // Growth points of a longer run: 3, 6, 11, 18, 29.
    WString w;
    size_t last = Allocation(w);
    String allocations;
    for (int i = 0; i < 28; ++i)
    {
        w.PushBack(u'x');
        if (Allocation(w) != last)
        {
            last = Allocation(w);
            // Only the last digit of each new allocation is kept, so the whole sequence fits in
            // one short string.
            allocations.PushBack(static_cast<char>('0' + last % 10));
        }
    }
    EXPECT_TRUE(allocations == "36189"); // 3, 6, 11, 18, 29 by last digit
    // 28 characters plus the terminator fill 29 exactly.
    EXPECT_EQ(Allocation(w), 29u);
}

TEST(String, AppendsAndAssignmentsAreSafeOnThemselves)
{
    String s("ab");
    s.Append(s);
    EXPECT_TRUE(s == "abab");
    // "ab" has allocation 3; appending its own 2 characters needs 5, and one spare character makes
    // 6.
    EXPECT_EQ(Allocation(s), 6u); // exact growth plus one spare character
    s.Append("c");
    EXPECT_EQ(Allocation(s), 6u); // fits the spare character
    // The source points into s's own buffer, which this append may reallocate before the copy is
    // done.
    s.Append(s.CStr());
    EXPECT_TRUE(s == "ababcababc");
    String& alias = s;
    s = alias;
    EXPECT_TRUE(s == "ababcababc");

    WString w(u"ab");
    w.Append(w);
    EXPECT_TRUE(w == u"abab");
    EXPECT_TRUE(WStringConcat(w, WString(u"!")) == u"abab!");
    EXPECT_TRUE(WString::Concat(u">", w) == u">abab");
}

TEST(String, ReserveConcatAndSubstring)
{
    String s("abc");
    // Reserving below the current length keeps "abc"'s allocation of 4; Reserve(10) raises it to
    // 11 and keeps the text.
    s.Reserve(2);
    EXPECT_EQ(Allocation(s), 4u);
    s.Reserve(10);
    EXPECT_EQ(Allocation(s), 11u);
    EXPECT_TRUE(s == "abc");
    EXPECT_TRUE(String::Concat(s, String("de")) == "abcde");
    EXPECT_TRUE(String::ConcatCString(s, "x") == "abcx");
    EXPECT_TRUE(ConcatString("x", s) == "xabc");
    EXPECT_TRUE(String::Substring(s.CStr() + 1, s.End()) == "bc");
    EXPECT_TRUE(s.EqualsCString("abc"));
    EXPECT_TRUE(String("Key_Name9").ToUpper() == "KEY_NAME9");
    // Byte 0xC9 comes through ToLower unchanged while the ASCII letters are lowered.
    EXPECT_TRUE(String("\xC9Key").ToLower() == "\xC9key");
}

struct FindCase
{
    const char* text;
    const char* set;
    int firstOf;
    int firstNotOf;
    int lastOf;
    int lastNotOf; // positions; the text's length stands for "last"
};

TEST(TextFunctions, FindTable)
{
    // A search that finds nothing returns the text's end. For example, "abc" with a space set
    // gives 3 for firstOf, and "   " gives 3 for lastNotOf; on empty text every result is 0.
    const FindCase cases[] = {
        {"  ab ", " ", 0, 2, 4, 3}, {"abc", " ", 3, 0, 3, 2}, {"   ", " ", 0, 3, 2, 3},
        {"abc", "", 3, 0, 3, 2},    {"", " ", 0, 0, 0, 0},    {"a\tb", " \t", 1, 0, 1, 2},
    };
    for (const FindCase& c : cases)
    {
        const String text(c.text);
        const String set(c.set);
        const char* b = text.CStr();
        const char* e = text.End();
        EXPECT_EQ(FindFirstOf(b, e, set.CStr(), set.End()) - b, c.firstOf) << c.text;
        EXPECT_EQ(FindFirstNotOf(b, e, set.CStr(), set.End()) - b, c.firstNotOf) << c.text;
        EXPECT_EQ(FindLastOf(b, e, set.CStr(), set.End()) - b, c.lastOf) << c.text;
        // The member FindLastOf taking a String set must agree with the free function.
        EXPECT_EQ(String::FindLastOf(b, e, set) - b, c.lastOf) << c.text;
        EXPECT_EQ(FindLastNotOf(b, e, set.CStr(), set.End()) - b, c.lastNotOf) << c.text;
    }
}

TEST(String, TrimTable)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {" \tkey\t ", "key"}, {"key", "key"}, {"", ""}, {"\t\t", ""}, {" a b ", "a b"}, {"x ", "x"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(String::Trim(String(c.text), GetWhitespaceSet()) == c.expected) << "'" << c.text << "'";
}

TEST(String, SplitTable)
{
    const struct
    {
        const char* text;
        const char* joined; // tokens joined with '|'
        size_t count;
    } cases[] = {
        {"a  b", "a||b", 3}, {"a b ", "a|b", 2}, {"", "", 0},
        {" a", "|a", 2},     {"abc", "abc", 1},  {"a\tb c", "a|b|c", 3},
    };
    for (const auto& c : cases)
    {
        Vector<String> tokens;
        // The entry placed first shows that Split appends to the vector rather than clearing it.
        tokens.PushBack(String("kept"));
        String::Split(String(c.text), tokens, GetWhitespaceSet());
        ASSERT_EQ(tokens.Size(), c.count + 1) << c.text;
        EXPECT_TRUE(tokens[0] == "kept");
        String joined;
        for (size_t i = 1; i < tokens.Size(); ++i)
        {
            if (i > 1)
                joined.PushBack('|');
            joined.Append(tokens[i]);
        }
        EXPECT_TRUE(joined == c.joined) << c.text << " gave " << joined.CStr();
    }
}

TEST(String, CollapseDoubledTable)
{
    const struct
    {
        const char* text;
        char c;
        const char* expected;
    } cases[] = {
        {"a{{b}}", '{', "a{b}}"}, {"{{{", '{', "{{"}, {"{{{{", '{', "{{"},
        {"}}", '}', "}"},         {"", '{', ""},      {"{", '{', "{"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(String::CollapseDoubled(String(c.text), c.c) == c.expected) << c.text;
}

TEST(TextFunctions, CompareOrdersHighBytesFirstAndWideUnitsUnsigned)
{
    EXPECT_EQ(CompareText("\xE9", "a"), -1);
    EXPECT_EQ(CompareText("ab", "ab"), 0);
    EXPECT_EQ(CompareText("ab", "a"), 1);
    EXPECT_EQ(CompareText("", "a"), -1);
    EXPECT_EQ(CompareWideText(u"\u00E9", u"a"), 1);
    EXPECT_EQ(CompareWideText(u"\uFFFF", u"\u0100"), 1);
    EXPECT_EQ(CompareWideText(u"", u""), 0);
}

TEST(TextFunctions, CheckedCopyWritesOnlyATerminatorWhenTooSmall)
{
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // "abcd" needs 5 characters with its terminator, so with room for 4 only buffer[0] is zeroed
    // and the call returns the buffer start.
    EXPECT_EQ(CopyTextChecked(buffer, 4, "abcd"), buffer);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 'x');
    // On success the return points one past the written terminator: "abc" plus its zero ends at
    // buffer + 4.
    EXPECT_EQ(CopyTextChecked(buffer, 4, "abc"), buffer + 4);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(CopyTextChecked(buffer, 0, "a"), buffer); // nothing written at all
    EXPECT_STREQ(buffer, "abc");

    char16_t wide[3] = {};
    EXPECT_EQ(CopyWideTextChecked(wide, 3, u"ab"), wide + 3);
    EXPECT_EQ(CompareWideText(wide, u"ab"), 0);
    // The unchecked wide copy uses the same return convention: u"z" and its terminator end at wide
    // + 2.
    EXPECT_EQ(CopyWideText(wide, u"z"), wide + 2);
}

TEST(WString, NarrowAndWidenMapUnitsToBytesOfTheSameValue)
{
    String bytes;
    for (int b = 1; b < 256; ++b)
        bytes.PushBack(static_cast<char>(b));
    WString wide = WidenString(bytes);
    ASSERT_EQ(wide.Size(), 255u);
    // The bytes start at 1, so index 0xE8 holds byte 0xE9, widened to the unit of the same value.
    EXPECT_EQ(wide[0xE8], 0xE9);
    EXPECT_TRUE(NarrowString(wide) == bytes);

    // Units above 255 have no byte: they become '?' and the rest is kept.
    WString mixed(u"a\u4E00b\u0101");
    String narrow = NarrowString(mixed);
    EXPECT_TRUE(narrow == "a?b?") << narrow.CStr();
    EXPECT_TRUE(NarrowString(WString()).IsEmpty());
    EXPECT_EQ(GetWideWhitespaceSet().Size(), 2u);
}

} // namespace
