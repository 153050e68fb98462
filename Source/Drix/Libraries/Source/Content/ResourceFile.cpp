/*
 * Loads a content package through chained file-system callbacks: open, read the header, then read
 * each record's head, which names a kind and an entry count, and hand it to a loader made for that
 * kind. The loader calls OnRecordLoaded to move on to the next record. Each read is first claimed
 * against the file size, so a truncated file fails before the read. After the last record the file
 * closes, resolves the links noted while reading, deletes itself and then tells the listener
 * whether the load succeeded.
 */
#include "Content/ResourceFile.h"

#include "Content/AnimationLoadTarget.h"
#include "Content/AnimationLoader.h"
#include "Content/GeometryLoadTarget.h"
#include "Content/GeometryLoader.h"
#include "Content/MaterialLoadTarget.h"
#include "Content/MaterialLoader.h"
#include "Content/ResourceRecordKind.h"
#include "Content/SceneLoadTarget.h"
#include "Content/SceneLoader.h"
#include "Content/SerialisableLoader.h"
#include "Content/StringTableLoader.h"
#include "Content/TextureLoadTarget.h"
#include "Content/TextureLoader.h"
#include "Core/FatalError.h"
#include "Core/Format.h"
#include "FileSystem/FileSystem.h"
#include "Resources/ResourceGroup.h"
#include "Resources/SerialisableManager.h"
#include "Resources/StringTableManager.h"

#include <utility>

namespace
{

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    // The word is assembled byte by byte, so the result does not depend on host byte order. For
    // example, bytes 02 01 00 00 give 258.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

void ResourceFile::Load(ResourceGroup* group, const char* path, const WeakPtr<ResourceFileListener>& listener,
                        RenderDevice* device, const ContentTargets& targets)
{
    // The file owns itself from here until its load has ended.
    auto* file = new ResourceFile(group, String(path != nullptr ? path : ""), listener, device, targets);
    // Every later step runs from the callback chain started here; the object is deleted only in
    // Closed.
    FileSystem::Open(file->m_path.CStr(), &ResourceFile::OnOpened, file);
}

void LoadResourceFile(ResourceGroup* group, const char* path, const WeakPtr<ResourceFileListener>& listener,
                      RenderDevice* device)
{
    ResourceFile::Load(group, path, listener, device, GetContentTargets());
}

ResourceFile::ResourceFile(ResourceGroup* group, const String& path,
                           const WeakPtr<ResourceFileListener>& listener, RenderDevice* device,
                           const ContentTargets& targets)
    : m_group(group), m_path(path), m_listener(listener), m_device(device), m_targets(targets)
{
}

ResourceFile::~ResourceFile() = default;

bool ResourceFile::ClaimBytes(uint64_t count)
{
    // The count is compared with the unclaimed remainder instead of being added to m_claimed, so a
    // huge count cannot overflow. For example, with 100 bytes and 90 claimed, 10 fits and 11
    // fails.
    if (count > m_fileSize - m_claimed)
        return false;
    m_claimed += count;
    return true;
}

void ResourceFile::Fail(const char* detail)
{
    // Before the records begin, the pattern leaves out {1}, though the record index is still
    // streamed.
    Format message(m_inRecords ? "Unable to load resource file: {0}, record {1}: {2}."
                               : "Unable to load resource file: {0}: {2}.");
    message << m_path << m_recordIndex << detail;
    FatalError(1, message.CStr());
    // The fatal error is reported first, then Abort closes the file unless an earlier failure
    // already did.
    Abort();
}

void ResourceFile::Abort()
{
    // Only the first failure closes the file, so Close never runs twice on a failing load.
    if (m_failed)
        return;
    m_failed = true;
    Close(false);
}

// These static callbacks recover the object from the context pointer passed with each file-system
// call.
void ResourceFile::OnOpened(void* context, const FileOpenResult& result)
{
    static_cast<ResourceFile*>(context)->Opened(result);
}

void ResourceFile::OnHeader(void* context, const FileReadResult& result)
{
    static_cast<ResourceFile*>(context)->HeaderRead(result);
}

void ResourceFile::OnRecordHead(void* context, const FileReadResult& result)
{
    static_cast<ResourceFile*>(context)->RecordHeadRead(result);
}

void ResourceFile::OnClosed(void* context, const FileResult&)
{
    static_cast<ResourceFile*>(context)->Closed();
}

void ResourceFile::Opened(const FileOpenResult& result)
{
    // There is no handle to close, so Closed is called directly; it still deletes the object and
    // tells the listener.
    if (result.file == nullptr)
    {
        Format message("Unable to open resource file: {0}.");
        message << m_path;
        FatalError(1, message.CStr());
        m_failed = true;
        Closed();
        return;
    }
    m_fileHandle = result.file;
    m_fileSize = FileSystem::GetFileSize(result.file);
    // The header is claimed before reading, so a file shorter than the header fails here.
    if (!ClaimBytes(sizeof(m_header)))
    {
        Fail("its header runs past the end of the file");
        return;
    }
    FileSystem::Read(result.file, m_header, sizeof(m_header), sizeof(m_header), &ResourceFile::OnHeader,
                     this);
}

void ResourceFile::HeaderRead(const FileReadResult& result)
{
    // A short read aborts without a message of its own.
    if (result.bytesRead != sizeof(m_header))
    {
        Abort();
        return;
    }
    // The first two words may hold anything (a writer's signature and version).
    m_recordCount = ReadLittleEndian32(m_header + 8);
    m_recordIndex = 0;
    // From here on, Fail's message includes the record index.
    m_inRecords = true;
    ReadNextRecord(result.file);
}

void ResourceFile::ReadNextRecord(FileHandle* file)
{
    // A record count of 0 closes the file at once as loaded.
    if (m_recordIndex == m_recordCount)
    {
        m_inRecords = false;
        Close(true);
        return;
    }
    if (!ClaimBytes(sizeof(m_head)))
    {
        Fail("its head runs past the end of the file");
        return;
    }
    FileSystem::Read(file, m_head, sizeof(m_head), sizeof(m_head), &ResourceFile::OnRecordHead, this);
}

void ResourceFile::RecordHeadRead(const FileReadResult& result)
{
    if (result.bytesRead != sizeof(m_head))
    {
        Abort();
        return;
    }
    // The head holds a kind byte, followed by a little-endian 32-bit entry count starting at byte
    // 1.
    const uint8_t kind = m_head[0];
    const uint32_t entryCount = ReadLittleEndian32(m_head + 1);

    // The previous record's loader goes now.
    m_loader.Reset();
    // Unknown kinds are rejected here, before CreateLoader's switch, which has no default case.
    if (!IsLoadableRecordKind(kind))
    {
        Format detail("unknown record kind {0}");
        detail << uint32_t(kind);
        Fail(detail.CStr());
        return;
    }
    m_loader = CreateLoader(kind);
    // An empty loader means the kind is known but its target or manager is absent, and that also
    // fails the load.
    if (!m_loader)
    {
        Format detail("no manager receives {0} records");
        detail << GetRecordKindName(ResourceRecordKind(kind));
        Fail(detail.CStr());
        return;
    }
    // The loader stays in m_loader while it reads this record's entries and is reset when the next
    // head arrives.
    m_loader->Load(result.file, entryCount);
}

void ResourceFile::OnRecordLoaded(FileHandle* file)
{
    // The index advances before the listener hears of it, so progress runs from 1 up to the record
    // count. A listener that has gone is skipped.
    ++m_recordIndex;
    if (const SharedPtr<ResourceFileListener> listener = m_listener.Lock())
        listener->OnResourceFileProgress(m_recordIndex, m_recordCount);
    ReadNextRecord(file);
}

OwnerPtr<ResourceLoader> ResourceFile::CreateLoader(uint8_t kind)
{
    // Texture, scene, material, geometry and animation records need a target from ContentTargets,
    // while string tables and serialisables use their managers' global instances.
    switch (ResourceRecordKind(kind))
    {
    case ResourceRecordKind::Texture:
        if (m_targets.textures != nullptr)
            return MakeOwned<TextureLoader>(*this, *m_targets.textures);
        break;
    case ResourceRecordKind::Scene:
        if (m_targets.scenes != nullptr)
            return MakeOwned<SceneLoader>(*this, *m_targets.scenes);
        break;
    case ResourceRecordKind::Material:
        if (m_targets.materials != nullptr)
            return MakeOwned<MaterialLoader>(*this, *m_targets.materials);
        break;
    case ResourceRecordKind::StringTable:
        if (StringTableManager::Get() != nullptr)
            return MakeOwned<StringTableLoader>(*this, *StringTableManager::Get());
        break;
    case ResourceRecordKind::Geometry:
        if (m_targets.geometry != nullptr)
            return MakeOwned<GeometryLoader>(*this, *m_targets.geometry);
        break;
    case ResourceRecordKind::Animation:
        if (m_targets.animations != nullptr)
            return MakeOwned<AnimationLoader>(*this, *m_targets.animations);
        break;
    case ResourceRecordKind::Serialisable:
        if (SerialisableManager::Get() != nullptr)
            return MakeOwned<SerialisableLoader>(*this, *SerialisableManager::Get());
        break;
    }
    // Any kind whose target or manager is null breaks out of the switch to this empty result.
    return OwnerPtr<ResourceLoader>();
}

void ResourceFile::Close(bool loaded)
{
    // The outcome is stored before the asynchronous close, because Closed reads it when the close
    // completes.
    m_loaded = loaded;
    FileHandle* file = m_fileHandle;
    m_fileHandle = nullptr;
    FileSystem::Close(file, &ResourceFile::OnClosed, this);
}

void ResourceFile::Closed()
{
    if (m_loaded)
    {
        // Links were noted while reading; every record is in now, so a link may
        // name a resource of any kind from any record of this file.
        if (m_targets.textures != nullptr)
            ResolveResourceLinks(m_targets.textures->GetManager(), m_group, m_textureLinks);
        if (m_targets.geometry != nullptr)
            ResolveResourceLinks(m_targets.geometry->GetManager(), m_group, m_geometryLinks);
        if (m_targets.materials != nullptr)
            ResolveResourceLinks(m_targets.materials->GetManager(), m_group, m_materialLinks);
        if (SerialisableManager* objects = SerialisableManager::Get())
        {
            ResolveResourceLinks(*objects, m_group, m_objectLinks.GetLinks());
            // Object links resolve first, so each scope listed in m_createdScopes that still
            // exists is told the load is complete after its references are in place.
            for (uint64_t scopeId : m_createdScopes)
            {
                if (SerialisableScope* scope = objects->FindSerialisableScope(m_group->GetId(), scopeId))
                    scope->OnLoadComplete(m_group);
            }
        }
    }
    // The listener and result are copied to locals because delete this destroys the members they
    // come from.
    const WeakPtr<ResourceFileListener> listener = m_listener;
    const bool loaded = m_loaded;
    delete this;
    // An expired listener hears nothing.
    if (const SharedPtr<ResourceFileListener> alive = listener.Lock())
        alive->OnResourceFileLoaded(loaded);
}
