#pragma once

#include "Content/ResourceLoader.h"
#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"

class GeometryLoadTarget;

// Loads a geometry record piece by piece: a 44-byte header per entry (bounds,
// vertex count, index-set count, attribute mask), the vertex bytes straight
// into the geometry's vertex storage, then each index set's triangle count and
// indices straight into its index storage. An entry's length comes from its
// own counts; every piece is checked against what the file still holds before
// anything is created for it.
class GeometryLoader : public ResourceLoader
{
public:
    static constexpr uint32_t kHeaderSize = 44;

    GeometryLoader(ResourceFile& file, GeometryLoadTarget& geometry);
    ~GeometryLoader() override;

protected:
    void CreateScope(uint64_t scopeId) override;
    void LoadEntry(FileHandle* file) override;
    ResourceManager& GetManager() override;
    bool ClaimEntryData() override { return true; }

private:
    void OnHeader(FileHandle* file);
    void OnVertices(FileHandle* file);
    void OnIndices(FileHandle* file);
    void ReadNextIndexSet(FileHandle* file);
    void OnTriangleCount(FileHandle* file);

    GeometryLoadTarget& m_geometry;
    RefPtr<ResourceHandle> m_current;
    uint8_t m_header[kHeaderSize] = {};
    uint32_t m_triangleCount = 0;
    uint32_t m_indexPart = 0;
    uint32_t m_indexSetsLeft = 0;
    bool m_verticesLocked = false;
    bool m_indicesLocked = false;
};
