/*
 * Builds LanguageTextTables from string tables held by StringTableBed, with GetLanguageId reading
 * the FakeStore's language. The tests check that LookupText picks a label from the right
 * language's tables, and how it swaps placeholder tokens taken from that language. ReplaceAll is
 * tested on its own.
 */
#include "game/ui/LookupText.h"

#include "fakes/FakeStore.h"
#include "fakes/StringTableBed.h"
#include "game/app/system/PlatformServices.h"
#include "game/ui/LanguageTextTables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using Texts = StringTableBed::Texts;

// English and French tables as the content holds them, English without its
// second table; the store gives the current language.
class LookupTextTest : public testing::Test
{
protected:
    LookupTextTest()
    {
        // English has tables 1 and 3 but no table 2. French has all three, with tables 2 and 3
        // empty.
        m_bed.AddTable("Am-En-General, Onscreen Text1",
                       {{"Label_Both", u"first"},
                        {"Label_GameStartingInXSeconds", u"Start in # s (#)"},
                        {"Label_Number", u"#"},
                        {"Label_Price", u"Costs [amount] for [count]"},
                        {"Replace_amount", u"[amount]"},
                        {"Replace_count", u"[count]"},
                        {"Replace_empty", u""},
                        {"Label_Short", u"ab"}});
        m_bed.AddTable("Am-En-General, Onscreen Text3",
                       {{"Label_Both", u"third"}, {"Label_Third", u"only third"}});
        m_bed.AddTable("Eu-Fr-General, Onscreen Text1", {{"Label_Both", u"premier"},
                                                         {"Label_GameStartingInXSeconds", u"Début dans %n s"},
                                                         {"Label_Number", u"%n"}});
        m_bed.AddTable("Eu-Fr-General, Onscreen Text2", {});
        m_bed.AddTable("Eu-Fr-General, Onscreen Text3", {});
        // Built only after every table is added, so FindLanguageTables sees all of them.
        m_tables.Reset(new LanguageTextTables(FindLanguageTables(m_bed.group.Get()), &GetLanguageId));
        SetStoreForTesting(&m_store);
    }
    ~LookupTextTest() override { SetStoreForTesting(nullptr); }

    // Copies Size() characters instead of stopping at the first zero character.
    static std::u16string Std(const WString& text) { return std::u16string(text.CStr(), text.Size()); }

    std::u16string Lookup(const char* label, const TextReplacements& replacements, int32_t language)
    {
        return Std(LookupText(*m_tables, String(label), replacements, language));
    }

    StringTableBed m_bed;
    FakeStore m_store;
    OwnerPtr<LanguageTextTables> m_tables;
};

TEST_F(LookupTextTest, FindsTheLabelInTheLanguagesTables)
{
    struct Case
    {
        const char* label;
        int32_t language;
        const char* storeLanguage;
        const char16_t* expected;
    };
    // Language 1 reads the English tables and 2 the French ones. kLanguageCurrent follows the
    // store, and an unknown store language gives the English text. Lookup continues past English's
    // missing table 2 to table 3, but it stops at the first table holding the label.
    // kLanguageShowLabel returns the label itself.
    const Case kCases[] = {
        {"Label_Third", 1, "english", u"only third"}, // past the table the content lacks
        {"Label_Both", 1, "english", u"first"},       // the first table wins
        {"Label_Both", 2, "english", u"premier"},
        {"Label_Both", kLanguageCurrent, "french", u"premier"},
        {"Label_Both", kLanguageCurrent, "klingon", u"first"},
        {"Label_Third", 2, "english", u""}, // no fall-back to another language
        {"Label_Missing", 1, "english", u""},
        {"Label_Both", kLanguageNone, "english", u""},
        {"Label_Both", 3, "english", u""}, // a language without tables
        {"Label_Both", 6, "english", u""},
        {"Label_Both", kLanguageShowLabel, "english", u"Label_Both"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.label) + " in " + std::to_string(c.language) + " / " + c.storeLanguage);
        m_store.language = c.storeLanguage;
        EXPECT_EQ(Lookup(c.label, NoTextReplacements(), c.language), c.expected);
    }
}

TEST_F(LookupTextTest, ReplacesThePlaceholderTokensOfTheLanguage)
{
    struct Case
    {
        const char* name;
        const char* label;
        Texts replacements; // placeholder label, value
        int32_t language;
        const char16_t* expected;
    };
    // Each replacement's label is looked up in the same language to get its token, and the token
    // is replaced by the value. English's Label_Number is "#" and French's is "%n". Pairs apply in
    // order: "[amount]" becomes "3 [count]", then both "[count]" become "2". An inserted value is
    // not scanned again for its own token. A missing or empty token leaves the text unchanged.
    const Case kCases[] = {
        {"a token found twice",
         "Label_GameStartingInXSeconds",
         {{"Label_Number", u"5"}},
         1,
         u"Start in 5 s (5)"},
        {"the language's own token",
         "Label_GameStartingInXSeconds",
         {{"Label_Number", u"5"}},
         2,
         u"Début dans 5 s"},
        {"a value holding its own token",
         "Label_GameStartingInXSeconds",
         {{"Label_Number", u"#1#"}},
         1,
         u"Start in #1# s (#1#)"},
        {"later pairs work on earlier output",
         "Label_Price",
         {{"Replace_amount", u"3 [count]"}, {"Replace_count", u"2"}},
         1,
         u"Costs 3 2 for 2"},
        {"a placeholder the language lacks",
         "Label_Price",
         {{"Replace_missing", u"9"}},
         1,
         u"Costs [amount] for [count]"},
        {"an empty token", "Label_Price", {{"Replace_empty", u"9"}}, 1, u"Costs [amount] for [count]"},
        {"a token longer than the text", "Label_Short", {{"Replace_amount", u"9"}}, 1, u"ab"},
        {"the label itself", "Label_Price", {{"Replace_amount", u"9"}}, kLanguageShowLabel, u"Label_Price"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        TextReplacements replacements;
        for (const auto& [label, value] : c.replacements)
            replacements.PushBack(TextReplacement(String(label), WString(value)));
        EXPECT_EQ(Lookup(c.label, replacements, c.language), c.expected);
    }
}

TEST(ReplaceAllTest, ReplacesWholeOccurrencesLeftToRight)
{
    struct Case
    {
        const char16_t* source;
        const char16_t* token;
        const char16_t* value;
        const char16_t* expected;
    };
    // Matches are taken leftmost first and scanning resumes after each match, so "aaa" with "aa"
    // gives "ba". Inserted text is never rescanned, so "x" becoming "xx" does not loop. An empty
    // token or an empty source returns the source.
    const Case kCases[] = {
        {u"aaa", u"aa", u"b", u"ba"}, // occurrences never overlap
        {u"xyx", u"x", u"xx", u"xxyxx"}, {u"abc", u"", u"z", u"abc"},
        {u"", u"a", u"z", u""},          {u"Ab", u"a", u"z", u"Ab"}, // case-sensitive
    };
    for (const Case& c : kCases)
    {
        const WString result = ReplaceAll(WString(c.source), WString(c.token), WString(c.value));
        EXPECT_EQ(std::u16string(result.CStr()), c.expected);
    }
}

} // namespace
