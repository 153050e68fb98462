/*
 * Creates the StringTableManager and a root resource group on construction, and releases the group
 * before destroying the manager. AddTable writes label and text pairs with StringTableWriter,
 * keyed by the labels' StringId values, then reads the bytes into a table scope of kGroup under
 * the table name's id.
 */
#pragma once

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "Core/StringId.h"
#include "Resources/ResourceGroup.h"
#include "Resources/StringTableManager.h"
#include "Resources/StringTableWriter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A resource group holding the string tables a test adds, as the content
// package's load leaves them.
class StringTableBed
{
public:
    using Texts = std::vector<std::pair<const char*, const char16_t*>>;

    static constexpr uint64_t kGroup = 0x6A6E;

    StringTableBed()
    {
        StringTableManager::Create();
        group = ResourceGroup::CreateRoot(kGroup);
    }
    ~StringTableBed()
    {
        group.Reset();
        StringTableManager::Destroy();
    }

    void AddTable(const char* name, const Texts& texts)
    {
        StringTableWriter writer;
        for (const auto& [label, text] : texts)
            writer.Add(MakeStringId(label).GetValue(), WString(text));
        ByteVector bytes;
        writer.Write(bytes);
        const uint64_t id = MakeStringId(name).GetValue();
        StringTableManager::Get()->CreateTableScope(kGroup, id);
        ByteReader reader(bytes.Data(), bytes.Size());
        // A failed read makes ASSERT_EQ fail the test and return from AddTable.
        ASSERT_EQ(StringTableManager::Get()->ReadEntry(group.Get(), id, id, reader), ReadResult::Ok);
    }

    OwnerPtr<ResourceGroup> group;
};
