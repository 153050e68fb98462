#pragma once

#include "Content/ResourceEntry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FileHandle;
class ResourceFile;
class ResourceGroup;
class ResourceManager;

// Reads one record of a content package into the manager of its kind: the
// entry table first, then the scopes the entries name (created when the group
// lacks them), then each entry's data, one read outstanding at a time. Every
// byte count is checked against what the file still holds before it is read;
// a record that doesn't fit fails the package's load.
class ResourceLoader
{
public:
    using Continuation = std::function<void(FileHandle*)>;

    explicit ResourceLoader(ResourceFile& file);
    virtual ~ResourceLoader();

    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // Reads the record's entryCount entries; continuation runs with the file
    // once the last entry is in (at once, without a read, when there are none).
    virtual void Load(FileHandle* file, uint32_t entryCount, Continuation continuation);

protected:
    virtual void Start(FileHandle* file);
    virtual void CreateScope(uint64_t scopeId) = 0;
    virtual void LoadEntry(FileHandle* file) = 0;

    // The manager the record's entries go to (for the scope tests).
    virtual ResourceManager& GetManager() = 0;

    // Claims the bytes of the entries' data from what the file holds; false
    // (after failing the load) when they don't fit. Geometry claims as it reads.
    virtual bool ClaimEntryData();

    // Goes on with the next entry, or to the continuation after the last.
    void NextEntry(FileHandle* file);

    // Reads size bytes into destination; then runs only when all of them came.
    void ReadPiece(FileHandle* file, void* destination, uint32_t size, std::function<void(FileHandle*)> then);

    // Fails the package's load, naming the current entry.
    void FailEntry(const std::string& what);

    const ResourceEntry& CurrentEntry() const { return m_entries[m_index]; }
    uint64_t GroupId() const;

    ResourceFile& m_file;
    ResourceGroup* m_group;
    std::vector<ResourceEntry> m_entries;
    Continuation m_continuation;
    uint32_t m_index = 0;

private:
    void OnEntryTable(FileHandle* file);
};
