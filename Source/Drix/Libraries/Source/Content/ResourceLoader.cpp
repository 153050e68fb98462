#include "Content/ResourceLoader.h"

#include "Content/ResourceFile.h"
#include "FileSystem/FileSystem.h"
#include "Resources/ResourceGroup.h"
#include "Resources/ResourceManager.h"

#include <utility>

ResourceLoader::ResourceLoader(ResourceFile& file) : m_file(file), m_group(file.GetGroup()) {}

ResourceLoader::~ResourceLoader() = default;

uint64_t ResourceLoader::GroupId() const
{
    return m_group->GetId();
}

void ResourceLoader::Load(FileHandle* file, uint32_t entryCount, Continuation continuation)
{
    m_continuation = std::move(continuation);
    if (!m_file.ClaimBytes(uint64_t(entryCount) * sizeof(ResourceEntry)))
    {
        m_file.Fail("its entry table of " + std::to_string(entryCount) +
                    " entries runs past the end of the file");
        return;
    }
    m_entries.resize(entryCount);
    if (entryCount == 0)
    {
        Start(file);
        return;
    }
    ReadPiece(file, m_entries.data(), entryCount * uint32_t(sizeof(ResourceEntry)),
              [this](FileHandle* handle) { OnEntryTable(handle); });
}

void ResourceLoader::OnEntryTable(FileHandle* file)
{
    if (!ClaimEntryData())
        return;
    // Scopes first, so that every entry finds its scope; an entry naming a
    // scope the group already has (or an earlier entry created) reuses it.
    for (const ResourceEntry& entry : m_entries)
    {
        if (!GetManager().Contains(GroupId(), entry.scopeId))
            CreateScope(entry.scopeId);
    }
    Start(file);
}

bool ResourceLoader::ClaimEntryData()
{
    for (m_index = 0; m_index < m_entries.size(); ++m_index)
    {
        if (!m_file.ClaimBytes(CurrentEntry().DataSize32()))
        {
            FailEntry("its data of " + std::to_string(CurrentEntry().DataSize32()) +
                      " bytes runs past the end of the file");
            return false;
        }
    }
    m_index = 0;
    return true;
}

void ResourceLoader::Start(FileHandle* file)
{
    m_index = 0;
    if (!m_entries.empty())
        LoadEntry(file);
    else
        m_continuation(file);
}

void ResourceLoader::NextEntry(FileHandle* file)
{
    ++m_index;
    if (m_index == m_entries.size())
        m_continuation(file);
    else
        LoadEntry(file);
}

void ResourceLoader::ReadPiece(FileHandle* file, void* destination, uint32_t size,
                               std::function<void(FileHandle*)> then)
{
    FileSystem::Read(file, destination, size, size,
                     [this, size, then = std::move(then)](const FileReadResult& result)
                     {
                         // A short read has been raised by the file system already.
                         if (result.bytesRead != size || result.file == nullptr)
                         {
                             m_file.Abort();
                             return;
                         }
                         then(result.file);
                     });
}

void ResourceLoader::FailEntry(const std::string& what)
{
    m_file.Fail("entry " + std::to_string(m_index) + ": " + what);
}
