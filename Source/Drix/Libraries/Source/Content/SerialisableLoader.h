#pragma once

#include "Content/WholeEntryLoader.h"

class SerialisableManager;

// Loads a serialisable record: each entry's data is a run of serialised
// objects, created in the entry's scope; object references become links that
// the package resolves after its last record.
class SerialisableLoader : public WholeEntryLoader
{
public:
    SerialisableLoader(ResourceFile& file, SerialisableManager& objects);

protected:
    void CreateScope(uint64_t scopeId) override;
    ResourceManager& GetManager() override;
    bool HandOver(const ResourceEntry& entry, ByteReader& data) override;

private:
    SerialisableManager& m_objects;
};
