/*
 * Loads geometry entries in steps, each claiming the bytes it needs and then reading a piece that
 * names the step to continue with. The header gives the bounds and the vertex, index-set and mask
 * values; a geometry is made, its vertex storage locked and the vertex bytes read straight into
 * it. Each index set follows as a triangle count and then 6 bytes per triangle, read into a newly
 * locked index part. After the last set, the next entry starts. Lock flags let the destructor
 * unlock anything a failed load leaves locked.
 */
#include "Content/GeometryLoader.h"

#include "Content/GeometryLoadTarget.h"
#include "Content/ResourceFile.h"
#include "Core/Format.h"
#include "Math/Aabb.h"

#include <cstring>

namespace
{

// Reads little-endian bytes on any host: byte 3 is shifted in first and ends up on top, so bytes
// 01 02 00 00 give 513.
uint32_t U32At(const uint8_t* bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[offset + size_t(i)];
    return value;
}

// Three little-endian floats, 12 bytes; memcpy moves the bits into each float.
Vector3 Vector3At(const uint8_t* bytes, size_t offset)
{
    float xyz[3];
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t bits = U32At(bytes, offset + size_t(i) * 4);
        std::memcpy(&xyz[i], &bits, sizeof(float));
    }
    return Vector3{xyz[0], xyz[1], xyz[2]};
}

} // namespace

GeometryLoader::GeometryLoader(ResourceFile& file, GeometryLoadTarget& geometry)
    : ResourceLoader(file), m_geometry(geometry)
{
}

GeometryLoader::~GeometryLoader()
{
    // A load that ended inside a piece leaves no storage locked.
    if (m_verticesLocked)
        m_geometry.UnlockVertices(m_current);
    if (m_indicesLocked)
        m_geometry.UnlockIndices(m_current, m_indexPart);
}

ResourceManager& GeometryLoader::GetManager()
{
    return m_geometry.GetManager();
}

void GeometryLoader::CreateScope(uint64_t scopeId)
{
    m_geometry.CreateScope(GroupId(), scopeId, m_file.GetDevice());
}

void GeometryLoader::LoadEntry(FileHandle* file)
{
    if (!m_file.ClaimBytes(kHeaderSize))
    {
        FailEntry("its geometry header runs past the end of the file");
        return;
    }
    ReadPiece<GeometryLoader, &GeometryLoader::OnHeader>(file, m_header, kHeaderSize);
}

void GeometryLoader::OnHeader(FileHandle* file)
{
    // Header layout used here: bounds corners at 8 and 20, then vertex count, index-set count and
    // attribute mask at 32, 36 and 40.
    const uint32_t vertexCount = U32At(m_header, 32);
    const uint32_t indexSets = U32At(m_header, 36);
    const uint32_t mask = U32At(m_header, 40);
    // Multiplied in 64 bits so huge counts are rejected by the claim rather than wrapping:
    // 0x40000000 vertices of 32 bytes make 2^35 bytes.
    const uint64_t vertexBytes = uint64_t(vertexCount) * m_geometry.GetVertexSize(mask);

    if (!m_file.ClaimBytes(vertexBytes))
    {
        Format what("its {0} vertices run past the end of the file");
        what << vertexCount;
        FailEntry(what.CStr());
        return;
    }

    const ResourceEntry& entry = CurrentEntry();
    m_current = m_geometry.CreateGeometry(GroupId(), entry.scopeId, entry.nameId, vertexCount, mask, 0, 0,
                                          Aabb(Vector3At(m_header, 8), Vector3At(m_header, 20)));
    if (!m_current)
    {
        FailEntry("no geometry could be made for it");
        return;
    }
    uint8_t* vertices = m_geometry.LockVertices(m_current);
    // The flag is set straight after locking, even when the entry then fails, so the destructor
    // still unlocks.
    m_verticesLocked = true;
    // Null storage is allowed when there are no vertex bytes to read.
    if (vertices == nullptr && vertexBytes > 0)
    {
        FailEntry("no vertex storage could be made for it");
        return;
    }
    m_indexSetsLeft = indexSets;
    // Cast to 32 bits only after ClaimBytes accepted the size.
    ReadPiece<GeometryLoader, &GeometryLoader::OnVertices>(file, vertices, uint32_t(vertexBytes));
}

void GeometryLoader::OnVertices(FileHandle* file)
{
    // Cleared before unlocking so the destructor never unlocks a second time.
    m_verticesLocked = false;
    m_geometry.UnlockVertices(m_current);
    ReadNextIndexSet(file);
}

void GeometryLoader::ReadNextIndexSet(FileHandle* file)
{
    if (m_indexSetsLeft == 0)
    {
        NextEntry(file);
        return;
    }
    --m_indexSetsLeft;
    if (!m_file.ClaimBytes(sizeof(m_triangleCount)))
    {
        FailEntry("its index sets run past the end of the file");
        return;
    }
    ReadPiece<GeometryLoader, &GeometryLoader::OnTriangleCount>(file, &m_triangleCount,
                                                                sizeof(m_triangleCount));
}

void GeometryLoader::OnTriangleCount(FileHandle* file)
{
    // The raw member bytes are decoded as little-endian, matching the header fields.
    const uint32_t triangles = U32At(reinterpret_cast<const uint8_t*>(&m_triangleCount), 0);
    // Each triangle is three 16-bit indices, 6 bytes; 100 triangles need 600 bytes.
    const uint64_t indexBytes = uint64_t(triangles) * 6;
    if (!m_file.ClaimBytes(indexBytes))
    {
        Format what("its {0} triangles run past the end of the file");
        what << triangles;
        FailEntry(what.CStr());
        return;
    }
    m_indexPart = m_geometry.CreateIndexData(m_current, triangles);
    uint8_t* indices = m_geometry.LockIndices(m_current, m_indexPart);
    // As with vertices, the flag is set before the null check so a failed entry still gets
    // unlocked.
    m_indicesLocked = true;
    if (indices == nullptr && indexBytes > 0)
    {
        FailEntry("no index storage could be made for it");
        return;
    }
    ReadPiece<GeometryLoader, &GeometryLoader::OnIndices>(file, indices, uint32_t(indexBytes));
}

void GeometryLoader::OnIndices(FileHandle* file)
{
    m_indicesLocked = false;
    m_geometry.UnlockIndices(m_current, m_indexPart);
    ReadNextIndexSet(file);
}
