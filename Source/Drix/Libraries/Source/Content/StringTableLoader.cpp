/*
 * Reads each entry of a string-table record into a StringTableManager table named by the entry's
 * nameId. A read result other than Ok fails the load, and the result's description is appended to
 * the entry message.
 */
#include "Content/StringTableLoader.h"

#include "Content/ResourceFile.h"
#include "Core/Format.h"
#include "Reflection/ReadResult.h"
#include "Resources/StringTableManager.h"

StringTableLoader::StringTableLoader(ResourceFile& file, StringTableManager& tables)
    : WholeEntryLoader(file), m_tables(tables)
{
}

ResourceManager& StringTableLoader::GetManager()
{
    return m_tables;
}

void StringTableLoader::CreateScope(uint64_t scopeId)
{
    m_tables.CreateTableScope(GroupId(), scopeId);
}

bool StringTableLoader::HandOver(const ResourceEntry& entry, ByteReader& data)
{
    const ReadResult result = m_tables.ReadEntry(m_group, entry.scopeId, entry.nameId, data);
    if (result != ReadResult::Ok)
    {
        Format what("its texts can't be read: {0}");
        what << DescribeReadResult(result);
        FailEntry(what.CStr());
        return false;
    }
    return true;
}
