#include "Content/StringTableLoader.h"

#include "Content/ResourceFile.h"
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
        FailEntry(std::string("its texts can't be read: ") + DescribeReadResult(result));
        return false;
    }
    return true;
}
