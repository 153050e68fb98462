#pragma once

#include "Content/ContentTargets.h"
#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"
#include "Resources/ObjectLinkList.h"
#include "Resources/ResourceLink.h"

#include <cstdint>

class FileHandle;
class RenderDevice;
class ResourceGroup;
class ResourceLoader;
struct FileOpenResult;
struct FileResult;
struct FileReadResult;

// Told exactly once when a package's load has ended: loaded is true when the
// whole file was read and linked, false when it failed (the failure has been
// raised as a fatal error before; this only matters when the installed
// handler returns). Held weakly: a listener gone before the end is not told.
class ResourceFileListener
{
public:
    virtual ~ResourceFileListener() = default;
    virtual void OnResourceFileLoaded(bool loaded) = 0;
    // Told after each record is in, so that a waiting caller can tell a slow
    // load from one that has stopped.
    virtual void OnResourceFileProgress(uint32_t recordsRead, uint32_t recordCount)
    {
        (void)recordsRead;
        (void)recordCount;
    }
};

// Reads a content package asynchronously into a resource group: opens the
// file, reads the header and then record by record hands each record to the
// loader of its kind; after the last record it closes the file, resolves the
// links the records noted, completes the serialisable scopes it created and
// calls back. A package that can't be opened, or whose records don't fit the
// file, fails with fatal error 1 and a message naming the file and the record.
class ResourceFile
{
public:
    static void Load(ResourceGroup* group, const char* path, const WeakPtr<ResourceFileListener>& listener,
                     RenderDevice* device, const ContentTargets& targets);

    ~ResourceFile();

    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    // For the loaders.
    ResourceGroup* GetGroup() const { return m_group; }
    RenderDevice* GetDevice() const { return m_device; }
    const ContentTargets& GetTargets() const { return m_targets; }
    Vector<ResourceLink>& GetTextureLinks() { return m_textureLinks; }
    Vector<ResourceLink>& GetGeometryLinks() { return m_geometryLinks; }
    Vector<ResourceLink>& GetMaterialLinks() { return m_materialLinks; }
    ObjectLinkList& GetObjectLinks() { return m_objectLinks; }
    void NoteCreatedSerialisableScope(uint64_t scopeId) { m_createdScopes.PushBack(scopeId); }

    // Claims count more bytes of the file; false when fewer remain.
    bool ClaimBytes(uint64_t count);

    // Raises fatal error 1 naming the file and the current record, then ends
    // the load. Nothing more is read.
    void Fail(const char* detail);

    // Ends the load after a failure that was raised elsewhere (a short read).
    void Abort();

    bool HasFailed() const { return m_failed; }

    // The current record's loader has read its last entry; goes on with the
    // next record.
    void OnRecordLoaded(FileHandle* file);

private:
    ResourceFile(ResourceGroup* group, const String& path, const WeakPtr<ResourceFileListener>& listener,
                 RenderDevice* device, const ContentTargets& targets);

    // The file system's callbacks, with the file as context.
    static void OnOpened(void* context, const FileOpenResult& result);
    static void OnHeader(void* context, const FileReadResult& result);
    static void OnRecordHead(void* context, const FileReadResult& result);
    static void OnClosed(void* context, const FileResult& result);

    void Opened(const FileOpenResult& result);
    void HeaderRead(const FileReadResult& result);
    void ReadNextRecord(FileHandle* file);
    void RecordHeadRead(const FileReadResult& result);
    OwnerPtr<ResourceLoader> CreateLoader(uint8_t kind);
    void Close(bool loaded);
    void Closed();

    ResourceGroup* m_group;
    String m_path;
    WeakPtr<ResourceFileListener> m_listener;
    RenderDevice* m_device;
    ContentTargets m_targets;

    FileHandle* m_fileHandle = nullptr;
    uint32_t m_fileSize = 0;
    uint64_t m_claimed = 0;
    uint32_t m_recordCount = 0;
    uint32_t m_recordIndex = 0;
    bool m_inRecords = false;
    bool m_failed = false;
    bool m_loaded = false;

    uint8_t m_header[12] = {};
    uint8_t m_head[5] = {};
    OwnerPtr<ResourceLoader> m_loader;

    Vector<ResourceLink> m_textureLinks;
    Vector<ResourceLink> m_geometryLinks;
    Vector<ResourceLink> m_materialLinks;
    ObjectLinkList m_objectLinks;
    Vector<uint64_t> m_createdScopes;
};

// Starts loading the package at path into group with the process's content
// targets; returns at once. The listener is told inside a later
// FileSystem::Update.
void LoadResourceFile(ResourceGroup* group, const char* path, const WeakPtr<ResourceFileListener>& listener,
                      RenderDevice* device);
