/*
 * Reads serialised objects into a SerialisableManager. Each scope it creates is noted on the file,
 * and object references go into the file's shared object link list.
 */
#include "Content/SerialisableLoader.h"

#include "Content/ResourceFile.h"
#include "Core/Format.h"
#include "Reflection/ReadResult.h"
#include "Resources/SerialisableManager.h"

SerialisableLoader::SerialisableLoader(ResourceFile& file, SerialisableManager& objects)
    : WholeEntryLoader(file), m_objects(objects)
{
}

ResourceManager& SerialisableLoader::GetManager()
{
    return m_objects;
}

void SerialisableLoader::CreateScope(uint64_t scopeId)
{
    m_objects.CreateSerialisableScope(GroupId(), scopeId);
    // The file completes these scopes after its last record. Reused scopes are never noted,
    // because CreateScope runs only for scopes the group lacks.
    m_file.NoteCreatedSerialisableScope(scopeId);
}

bool SerialisableLoader::HandOver(const ResourceEntry& entry, ByteReader& data)
{
    const ReadResult result = m_objects.ReadEntry(m_group, entry.scopeId, data, m_file.GetObjectLinks());
    if (result != ReadResult::Ok)
    {
        Format what("its objects can't be read: {0}");
        what << DescribeReadResult(result);
        FailEntry(what.CStr());
        return false;
    }
    return true;
}
