/*
 * Tests the string table format, StringTable reading and the table manager. The hand-built bytes
 * show the layout: a count N, then N entries of a 64-bit key, a length L in UTF-16 units that
 * includes the terminator, and L units with the low byte first. StringTableWriter produces these
 * bytes and StringTable::Read parses them; Get returns an empty text for a missing key. A failed
 * read leaves the table's earlier texts in place. StringTableManager keeps tables in scopes per
 * group, and FindTable falls back through scopes and parent groups as the fixture tests show.
 */
#include <gtest/gtest.h>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/StringId.h"
#include "Resources/ResourceGroup.h"
#include "Resources/StringTableManager.h"
#include "Resources/StringTableWriter.h"

namespace
{
uint64_t Key(const char* text)
{
    return MakeStringId(text).GetValue();
}

// Each unit is appended low byte first, matching the little-endian units the reader takes.
void Units(ByteVector& out, std::initializer_list<char16_t> units)
{
    for (char16_t unit : units)
    {
        out.PushBack(static_cast<uint8_t>(unit & 0xFF));
        out.PushBack(static_cast<uint8_t>(unit >> 8));
    }
}

// The size argument lets tests read only a prefix of the bytes without copying them.
ReadResult ReadTable(StringTable& table, const ByteVector& bytes, size_t size)
{
    ByteReader reader(bytes.Data(), size);
    return table.Read(reader);
}

TEST(StringTableTest, TextsSurviveAWriteAndReadBack)
{
    StringTableWriter writer;
    // Two units beyond ASCII check that units are kept whole, not narrowed to bytes.
    const char16_t accented[] = {u'D', 0x00E9, u'j', 0x00E0, 0};
    // The second and third units form a surrogate pair, which must come back as the same two
    // units.
    const char16_t beyondLatin[] = {0x4E2D, 0xD83D, 0xDE00, 0};
    ASSERT_TRUE(writer.Add(Key("Label_Welcome"), WString(u"Welcome")));
    ASSERT_TRUE(writer.Add(Key("Button_Again"), WString(accented)));
    ASSERT_TRUE(writer.Add(Key("Desc_Empty"), WString()));
    ASSERT_TRUE(writer.Add(Key("Title_Wide"), WString(beyondLatin)));
    // A text with an embedded zero is refused, because the reader would end it at the zero; its
    // key is then absent.
    EXPECT_FALSE(writer.Add(Key("Label_Zero"), WString(u"a\0b", 3)));
    ByteVector bytes;
    writer.Write(bytes);

    StringTable table(Key("Am-En-General, Onscreen Text1"));
    ASSERT_EQ(ReadTable(table, bytes, bytes.Size()), ReadResult::Ok);
    EXPECT_TRUE(table.Contains(Key("Label_Welcome")));
    EXPECT_EQ(table.Get(Key("Label_Welcome")), u"Welcome");
    EXPECT_EQ(table.Get(Key("Button_Again")), accented);
    EXPECT_TRUE(table.Contains(Key("Desc_Empty")));
    EXPECT_TRUE(table.Get(Key("Desc_Empty")).IsEmpty());
    EXPECT_EQ(table.Get(Key("Title_Wide")), beyondLatin);
    EXPECT_FALSE(table.Contains(Key("Label_Zero")));
    EXPECT_FALSE(table.Contains(Key("Label_Missing")));
    EXPECT_TRUE(table.Get(Key("Label_Missing")).IsEmpty());
    // Four texts are stored, the empty one included, and the refused one is not.
    EXPECT_EQ(table.GetTexts()->Count(), 4u);
}

TEST(StringTableTest, EntriesReadAsTheFormatDescribes)
{
    ByteVector bytes;
    // Four entries are declared; key 3 appears twice, so the table ends with three texts.
    bytes.AppendU32(4);
    // L = 1: only the terminator; an empty text of 2 bytes.
    bytes.AppendUInt64(1);
    bytes.AppendU32(1);
    Units(bytes, {0});
    // A zero before the L-th unit cuts the text; the next starts 2 L on.
    bytes.AppendUInt64(2);
    bytes.AppendU32(4);
    Units(bytes, {u'a', 0, u'x', 0});
    // The same key twice: the later text wins.
    bytes.AppendUInt64(3);
    bytes.AppendU32(2);
    Units(bytes, {u'o', 0});
    bytes.AppendUInt64(3);
    bytes.AppendU32(2);
    Units(bytes, {u'n', 0});

    StringTable table(7);
    ASSERT_EQ(ReadTable(table, bytes, bytes.Size()), ReadResult::Ok);
    EXPECT_TRUE(table.Get(1).IsEmpty());
    EXPECT_EQ(table.Get(2), u"a");
    EXPECT_EQ(table.Get(3), u"n");
    EXPECT_EQ(table.GetTexts()->Count(), 3u);

    // N = 0: a table without slots that holds nothing.
    ByteVector empty;
    empty.AppendU32(0);
    StringTable none(8);
    ASSERT_EQ(ReadTable(none, empty, empty.Size()), ReadResult::Ok);
    // With N = 0 the table has no slots, yet Contains must still answer false for any key.
    EXPECT_EQ(none.GetTexts()->SlotCount(), 0u);
    EXPECT_FALSE(none.Contains(0));
    EXPECT_FALSE(none.Contains(1));
}

TEST(StringTableTest, DamagedEntriesFailAndLeaveTheTableAsItWas)
{
    StringTableWriter writer;
    writer.Add(Key("Label_A"), WString(u"first"));
    writer.Add(Key("Label_B"), WString(u"second"));
    ByteVector bytes;
    writer.Write(bytes);

    StringTable table(1);
    ASSERT_EQ(ReadTable(table, bytes, bytes.Size()), ReadResult::Ok);
    // Every proper prefix must fail, and the texts from the complete read must stay untouched.
    for (size_t cut = 0; cut < bytes.Size(); ++cut)
    {
        EXPECT_NE(ReadTable(table, bytes, cut), ReadResult::Ok) << cut;
        EXPECT_EQ(table.Get(Key("Label_B")), u"second") << cut;
    }

    struct Case
    {
        const char* what;
        uint32_t count;
        uint32_t length;
        ReadResult expected;
    };
    // Each case is one entry, key 9 with the units "hi" and no terminator: length 2 finds no zero,
    // length 0 holds none, and both large counts run past the data.
    const Case cases[] = {
        {"text without terminator", 1, 2, ReadResult::MissingTerminator},
        {"length of 0", 1, 0, ReadResult::MissingTerminator},
        {"length past the end", 1, 1000, ReadResult::Truncated},
        {"count past the end", 0xFFFFFFFF, 2, ReadResult::Truncated},
    };
    for (const Case& c : cases)
    {
        ByteVector damaged;
        damaged.AppendU32(c.count);
        damaged.AppendUInt64(9);
        damaged.AppendU32(c.length);
        Units(damaged, {u'h', u'i'});
        EXPECT_EQ(ReadTable(table, damaged, damaged.Size()), c.expected) << c.what;
        EXPECT_TRUE(table.Contains(Key("Label_A"))) << c.what;
    }
}

class StringTableManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StringTableManager::Create();
        manager = StringTableManager::Get();
        root = ResourceGroup::CreateRoot(Key("Game"));
    }
    void TearDown() override
    {
        root.Reset();
        StringTableManager::Destroy();
    }

    // The scope is created on first use. One text under "Label_Text" is written and read back as
    // table nameId into that scope, so TextOf can tell which table a lookup found.
    ReadResult Load(const ResourceGroup* group, uint64_t scopeId, uint64_t nameId, const char16_t* text)
    {
        if (!manager->Contains(group->GetId(), scopeId))
            manager->CreateTableScope(group->GetId(), scopeId);
        StringTableWriter writer;
        writer.Add(Key("Label_Text"), WString(text));
        ByteVector bytes;
        writer.Write(bytes);
        ByteReader reader(bytes);
        return manager->ReadEntry(group, scopeId, nameId, reader);
    }

    static WString TextOf(const RefPtr<ResourceHandle>& handle)
    {
        const StringTable* table = GetHeldTable(handle);
        return table != nullptr ? table->Get(Key("Label_Text")) : WString(u"<none>");
    }

    StringTableManager* manager = nullptr;
    OwnerPtr<ResourceGroup> root;
};

// Each table is read into a scope of a child group. FindTable looks in the scope whose id is the
// table's name, then scope 0, then the parent group, and never searches down into children.
TEST_F(StringTableManagerTest, FindTableLooksInItsOwnScopeThenScopeZeroThenTheParent)
{
    ResourceGroup* child = root->CreateChild(Key("Level"));
    const uint64_t english = Key("Am-En-General");
    const uint64_t french = Key("Am-Fr-General");
    const uint64_t german = Key("Am-De-General");
    ASSERT_EQ(Load(child, english, english, u"own scope"), ReadResult::Ok);
    ASSERT_EQ(Load(child, 0, english, u"default scope"), ReadResult::Ok);
    ASSERT_EQ(Load(child, 0, french, u"default only"), ReadResult::Ok);
    ASSERT_EQ(Load(root.Get(), 0, german, u"parent"), ReadResult::Ok);

    EXPECT_EQ(TextOf(manager->FindTable(child, english)), u"own scope");
    EXPECT_EQ(TextOf(manager->FindTable(child, french)), u"default only");
    EXPECT_EQ(TextOf(manager->FindTable(child, german)), u"parent");
    EXPECT_FALSE(manager->FindTable(child, Key("Am-Es-General")));
    EXPECT_FALSE(manager->FindTable(root.Get(), french));
}

TEST_F(StringTableManagerTest, ADamagedEntryAddsNoTableAndKeepsTheOldOne)
{
    const uint64_t name = Key("Am-En-General");
    ASSERT_EQ(Load(root.Get(), 0, name, u"old"), ReadResult::Ok);
    ByteVector damaged;
    // The count claims three entries but none follow, so the read fails as truncated and the
    // earlier table is kept.
    damaged.AppendU32(3);
    ByteReader reader(damaged);
    EXPECT_EQ(manager->ReadEntry(root.Get(), 0, name, reader), ReadResult::Truncated);
    EXPECT_EQ(TextOf(manager->FindTable(root.Get(), name)), u"old");

    // A table held across the group's unloading is left as an empty handle.
    RefPtr<ResourceHandle> held = manager->FindTable(root.Get(), name);
    // Unloading drops the group's tables; the held handle stays non-null but is no longer valid.
    root->Unload();
    EXPECT_TRUE(held);
    EXPECT_FALSE(held->IsValid());
    EXPECT_FALSE(manager->FindTable(root.Get(), name));
}
} // namespace
