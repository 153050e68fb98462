/*
 * Drives one record's read for every loader kind. Load claims and reads the entry table, and
 * OnEntryTable claims each entry's data and creates any missing scopes. Start then passes entries
 * one at a time to the subclass's LoadEntry, whose read completion calls NextEntry until
 * OnRecordLoaded hands control back to the file. ReadPiece pairs each read with the step that
 * follows it, so each loader has only one read outstanding.
 */
#include "Content/ResourceLoader.h"

#include "Content/ResourceFile.h"
#include "Core/Format.h"
#include "FileSystem/FileSystem.h"
#include "Resources/ResourceGroup.h"
#include "Resources/ResourceManager.h"

ResourceLoader::ResourceLoader(ResourceFile& file) : m_file(file), m_group(file.GetGroup()) {}

ResourceLoader::~ResourceLoader() = default;

uint64_t ResourceLoader::GroupId() const
{
    return m_group->GetId();
}

void ResourceLoader::Load(FileHandle* file, uint32_t entryCount)
{
    // The product is widened to 64 bits so that a large entryCount cannot wrap below the bytes the
    // file still holds.
    if (!m_file.ClaimBytes(uint64_t(entryCount) * sizeof(ResourceEntry)))
    {
        Format detail("its entry table of {0} entries runs past the end of the file");
        detail << entryCount;
        m_file.Fail(detail.CStr());
        return;
    }
    m_entries.Resize(entryCount);
    // With no entries, no read is issued and the record ends through Start directly.
    if (entryCount == 0)
    {
        Start(file);
        return;
    }
    ReadPiece<ResourceLoader, &ResourceLoader::OnEntryTable>(file, m_entries.Data(),
                                                             entryCount * uint32_t(sizeof(ResourceEntry)));
}

void ResourceLoader::OnEntryTable(FileHandle* file)
{
    // All entry data is claimed before any scope is created, so a record that doesn't fit fails
    // without touching the manager.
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
    // m_index walks the entries so that FailEntry names the entry whose data runs past the end.
    // For example, with sizes 10 and 40 and 30 bytes left, entry 0 leaves 20 and entry 1 fails.
    for (m_index = 0; m_index < m_entries.Size(); ++m_index)
    {
        if (!m_file.ClaimBytes(CurrentEntry().DataSize32()))
        {
            Format what("its data of {0} bytes runs past the end of the file");
            what << CurrentEntry().DataSize32();
            FailEntry(what.CStr());
            return false;
        }
    }
    m_index = 0;
    return true;
}

void ResourceLoader::Start(FileHandle* file)
{
    m_index = 0;
    if (!m_entries.IsEmpty())
        LoadEntry(file);
    else
        m_file.OnRecordLoaded(file);
}

void ResourceLoader::NextEntry(FileHandle* file)
{
    ++m_index;
    if (m_index == m_entries.Size())
        m_file.OnRecordLoaded(file);
    else
        LoadEntry(file);
}

void ResourceLoader::ReadPiece(FileHandle* file, void* destination, uint32_t size, PieceStep then)
{
    // One read is outstanding at a time, so its size and step wait here.
    m_pieceSize = size;
    m_pieceStep = then;
    FileSystem::Read(file, destination, size, size, &ResourceLoader::OnPieceRead, this);
}

void ResourceLoader::OnPieceRead(void* context, const FileReadResult& result)
{
    ResourceLoader& loader = *static_cast<ResourceLoader*>(context);
    // A short read has been raised by the file system already.
    if (result.bytesRead != loader.m_pieceSize || result.file == nullptr)
    {
        loader.m_file.Abort();
        return;
    }
    loader.m_pieceStep(loader, result.file);
}

void ResourceLoader::FailEntry(const char* what)
{
    Format detail("entry {0}: {1}");
    detail << m_index << what;
    m_file.Fail(detail.CStr());
}
