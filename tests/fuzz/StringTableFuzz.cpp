// The string-table reader over arbitrary bytes: the table itself and the
// manager's entry read that the content package uses.

#include <cstddef>
#include <cstdint>

#include "Core/ByteVector.h"
#include "FuzzCheck.h"
#include "Resources/ResourceGroup.h"
#include "Resources/StringTable.h"
#include "Resources/StringTableManager.h"
#include "Resources/StringTableWriter.h"

namespace
{
constexpr uint64_t kKeptKey = 0x1234;
constexpr uint64_t kGroup = 1;
constexpr uint64_t kScope = 2;
constexpr uint64_t kName = 3;

bool SameTexts(const StringTable& left, const StringTable& right)
{
    if (left.GetTexts() == nullptr || right.GetTexts() == nullptr ||
        left.GetTexts()->Count() != right.GetTexts()->Count())
        return false;
    StringTable::TextMap texts = *left.GetTexts();
    for (auto entry : texts)
    {
        if (!right.Contains(entry.key) || !(right.Get(entry.key) == entry.value))
            return false;
    }
    return true;
}

// The manager takes the table into its scope only when the bytes read, with
// the same result as the table's own read.
void CheckManagerEntry(const uint8_t* data, size_t size, ReadResult expected)
{
    StringTableManager::Create();
    {
        OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(kGroup);
        StringTableManager* tables = StringTableManager::Get();
        StringTableScope* scope = tables->CreateTableScope(kGroup, kScope);
        ByteReader reader(data, size);
        FuzzCheck(tables->ReadEntry(group.Get(), kScope, kName, reader) == expected);
        FuzzCheck(scope->Count() == (expected == ReadResult::Ok ? 1u : 0u));
        FuzzCheck((GetHeldTable(tables->FindHandle(group.Get(), kName, kScope)) != nullptr) ==
                  (expected == ReadResult::Ok));
    }
    StringTableManager::Destroy();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A table that was read before: a rejected read leaves its texts.
    StringTable table(kName);
    {
        StringTableWriter kept;
        FuzzCheck(kept.Add(kKeptKey, WString(u"kept")));
        ByteVector bytes;
        kept.Write(bytes);
        ByteReader reader(bytes);
        FuzzCheck(table.Read(reader) == ReadResult::Ok);
    }

    ByteReader reader(data, size);
    const ReadResult result = table.Read(reader);
    CheckManagerEntry(data, size, result);
    if (result != ReadResult::Ok)
    {
        FuzzCheck(table.GetTexts()->Count() == 1 && table.Get(kKeptKey) == u"kept");
        return 0;
    }

    // The texts read, written again, read back as the same texts.
    StringTableWriter writer;
    StringTable::TextMap texts = *table.GetTexts();
    for (auto entry : texts)
        FuzzCheck(writer.Add(entry.key, entry.value));
    ByteVector written;
    writer.Write(written);
    StringTable copy(kName);
    ByteReader again(written);
    FuzzCheck(copy.Read(again) == ReadResult::Ok && again.IsAtEnd());
    FuzzCheck(SameTexts(table, copy));
    return 0;
}
