#include "Content/WholeEntryLoader.h"

#include "Content/ResourceFile.h"

#include <new>

void WholeEntryLoader::LoadEntry(FileHandle* file)
{
    const uint32_t size = CurrentEntry().DataSize32();
    m_data.reset(new (std::nothrow) uint8_t[size > 0 ? size : 1]);
    if (!m_data)
    {
        FailEntry("no memory for its data of " + std::to_string(size) + " bytes");
        return;
    }
    ReadPiece(file, m_data.get(), size,
              [this, size](FileHandle* handle)
              {
                  ByteReader data(m_data.get(), size);
                  if (!HandOver(CurrentEntry(), data))
                      return;
                  if (!KeepsData())
                      m_data.reset();
                  NextEntry(handle);
              });
}
