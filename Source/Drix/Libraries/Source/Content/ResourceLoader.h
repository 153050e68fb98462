#pragma once

#include "Content/ResourceEntry.h"
#include "Core/Vector.h"

#include <cstdint>

class FileHandle;
struct FileReadResult;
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
    explicit ResourceLoader(ResourceFile& file);
    virtual ~ResourceLoader();

    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // Reads the record's entryCount entries; the file's OnRecordLoaded runs
    // once the last entry is in (at once, without a read, when there are none).
    virtual void Load(FileHandle* file, uint32_t entryCount);

protected:
    virtual void Start(FileHandle* file);
    virtual void CreateScope(uint64_t scopeId) = 0;
    virtual void LoadEntry(FileHandle* file) = 0;

    // The manager the record's entries go to (for the scope tests).
    virtual ResourceManager& GetManager() = 0;

    // Claims the bytes of the entries' data from what the file holds; false
    // (after failing the load) when they don't fit. Geometry claims as it reads.
    virtual bool ClaimEntryData();

    // Goes on with the next entry, or back to the file after the last.
    void NextEntry(FileHandle* file);

    // The step that goes on after a piece has been read.
    using PieceStep = void (*)(ResourceLoader& loader, FileHandle* file);

    // Reads size bytes into destination; then runs only when all of them came.
    void ReadPiece(FileHandle* file, void* destination, uint32_t size, PieceStep then);

    // The same with a step of the loader's own class: ReadPiece<L, &L::Step>(...).
    template <class Loader, void (Loader::*Step)(FileHandle*)>
    void ReadPiece(FileHandle* file, void* destination, uint32_t size)
    {
        ReadPiece(file, destination, size,
                  [](ResourceLoader& loader, FileHandle* handle)
                  { (static_cast<Loader&>(loader).*Step)(handle); });
    }

    // Fails the package's load, naming the current entry.
    void FailEntry(const char* what);

    const ResourceEntry& CurrentEntry() const { return m_entries[m_index]; }
    uint64_t GroupId() const;

    ResourceFile& m_file;
    ResourceGroup* m_group;
    Vector<ResourceEntry> m_entries;
    uint32_t m_index = 0;

private:
    void OnEntryTable(FileHandle* file);
    static void OnPieceRead(void* context, const FileReadResult& result);

    // The read under way: its size and the step that follows it.
    uint32_t m_pieceSize = 0;
    PieceStep m_pieceStep = nullptr;
};
