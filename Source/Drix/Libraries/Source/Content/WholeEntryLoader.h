#pragma once

#include "Content/ResourceLoader.h"
#include "Core/ByteReader.h"

#include <cstdint>

// The loaders whose entries are read whole into one heap block and then handed
// to the resource they make (scenes, materials, string tables, animations,
// serialisable objects).
class WholeEntryLoader : public ResourceLoader
{
public:
    using ResourceLoader::ResourceLoader;
    ~WholeEntryLoader() override;

protected:
    void LoadEntry(FileHandle* file) override;

    // Makes the entry's resource from its data; false (having failed the load)
    // when the data doesn't hold what the entry should.
    virtual bool HandOver(const ResourceEntry& entry, ByteReader& data) = 0;

    // Scenes may refer to their data until the next entry has been read.
    virtual bool KeepsData() const { return false; }

private:
    void OnData(FileHandle* file);
    void FreeData();

    // The entry's data: a malloc block, so that a size the memory can't hold
    // fails the entry instead of the program.
    uint8_t* m_data = nullptr;
    uint32_t m_size = 0;
};
