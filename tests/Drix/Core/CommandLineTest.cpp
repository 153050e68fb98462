/*
 * Tests the static command-line parser, whose option list is global state that each Parse
 * replaces. ParseAll reparses a text and collects every option's name with the value GetValue
 * returns for that name. The case table fixes how prefixes, separators and values split into
 * options.
 */
#include "Core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using Options = std::vector<std::pair<std::string, std::string>>;

// Values are looked up by name, so with duplicate names every entry would report the first
// option's value.
Options ParseAll(const char* text)
{
    CommandLine::Parse(text);
    Options options;
    for (size_t i = 0; i < CommandLine::GetOptionCount(); ++i)
    {
        const String& name = CommandLine::GetName(i);
        options.emplace_back(name.CStr(), CommandLine::GetValue(name.CStr())->CStr());
    }
    return options;
}

TEST(CommandLine, Forms)
{
    struct Case
    {
        const char* text;
        Options expected;
    };
    // Leading '-', '--' or '+' is dropped; a '+' name takes the next word as its value, even over
    // an '=' value; a value starting with '-' becomes an option of its own; spaces around '='
    // split it into separate options while tabs do not; extra '=' parts are dropped.
    const Case cases[] = {
        {"-ScreenWidth=800 -Fullscreen=0 +connect_lobby 77",
         {{"ScreenWidth", "800"}, {"Fullscreen", "0"}, {"connect_lobby", "77"}}},
        {"", {}},
        {"+name", {{"name", ""}}},
        {"x=-5", {{"x", ""}, {"5", ""}}},
        {"k = v", {{"k", ""}, {"", ""}, {"v", ""}}},
        {"a=1=2 \tb\t=\t3", {{"a", "1"}, {"b", "3"}}},
        {"+lobby=9 42 rest", {{"lobby", "42"}, {"rest", ""}}},
        {"--Windowed   ", {{"Windowed", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseAll(c.text), c.expected) << '"' << c.text << '"';
}

TEST(CommandLine, QueriesTakeTheFirstOptionOfAName)
{
    // Both options with the same name are kept and counted; GetValue and Has answer from the
    // first.
    CommandLine::Parse("a=1 a=2");
    EXPECT_EQ(CommandLine::GetOptionCount(), 2u);
    ASSERT_NE(CommandLine::GetValue("a"), nullptr);
    EXPECT_STREQ(CommandLine::GetValue("a")->CStr(), "1");
    EXPECT_TRUE(CommandLine::Has("a"));
    EXPECT_FALSE(CommandLine::Has("b"));
    EXPECT_EQ(CommandLine::GetValue("b"), nullptr);

    // A new parse replaces the list.
    CommandLine::Parse("");
    EXPECT_FALSE(CommandLine::Has("a"));
    EXPECT_EQ(CommandLine::GetValue("a"), nullptr);
}

} // namespace
