/*
 * Reads each entry whole into a malloc block, wraps it in a ByteReader and passes it to the
 * subclass's HandOver. Unless KeepsData is true, the block is freed right away; otherwise it lasts
 * until the next LoadEntry or the destructor.
 */
#include "Content/WholeEntryLoader.h"

#include "Content/ResourceFile.h"
#include "Core/Format.h"

#include <cstdlib>

WholeEntryLoader::~WholeEntryLoader()
{
    FreeData();
}

void WholeEntryLoader::FreeData()
{
    std::free(m_data);
    m_data = nullptr;
}

void WholeEntryLoader::LoadEntry(FileHandle* file)
{
    const uint32_t size = CurrentEntry().DataSize32();
    FreeData();
    // A zero-size entry still gets a one-byte block, so a null result means only that memory ran
    // out.
    m_data = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    m_size = size;
    if (m_data == nullptr)
    {
        Format what("no memory for its data of {0} bytes");
        what << size;
        FailEntry(what.CStr());
        return;
    }
    ReadPiece<WholeEntryLoader, &WholeEntryLoader::OnData>(file, m_data, size);
}

void WholeEntryLoader::OnData(FileHandle* file)
{
    ByteReader data(m_data, m_size);
    if (!HandOver(CurrentEntry(), data))
        return;
    if (!KeepsData())
        FreeData();
    NextEntry(file);
}
