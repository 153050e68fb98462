#pragma once

#include "Content/WholeEntryLoader.h"

class MaterialLoadTarget;

// Loads a material record; each material parses its own data and notes a link
// for every texture map it names.
class MaterialLoader : public WholeEntryLoader
{
public:
    MaterialLoader(ResourceFile& file, MaterialLoadTarget& materials);

protected:
    void CreateScope(uint64_t scopeId) override;
    ResourceManager& GetManager() override;
    bool HandOver(const ResourceEntry& entry, ByteReader& data) override;

private:
    MaterialLoadTarget& m_materials;
};
