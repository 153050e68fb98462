#pragma once

#include "Content/WholeEntryLoader.h"

class StringTableManager;

// Loads a string-table record: each entry's data becomes one table of
// localised texts under the entry's name.
class StringTableLoader : public WholeEntryLoader
{
public:
    StringTableLoader(ResourceFile& file, StringTableManager& tables);

protected:
    void CreateScope(uint64_t scopeId) override;
    ResourceManager& GetManager() override;
    bool HandOver(const ResourceEntry& entry, ByteReader& data) override;

private:
    StringTableManager& m_tables;
};
