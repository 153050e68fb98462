/*
 * Reads a submesh's material id from a payload and resolves its material through the handle that a
 * queued link fills.
 */
#include "Scene/SubMesh.h"

#include "Rendering/Materials/Material.h"

bool SubMesh::Load(ByteReader& reader, ResourceLinkContext& links)
{
    uint64_t materialId = 0;
    if (!reader.ReadUInt64(materialId))
        return false;
    // With no link list, the id is still read and then dropped, which keeps the reader aligned.
    if (links.materialLinks != nullptr)
    {
        ResourceLink link;
        link.target = &m_material;
        link.nameId = materialId;
        link.scopeId = links.scopeId;
        links.materialLinks->PushBack(link);
    }
    return true;
}

Material* SubMesh::GetMaterial() const
{
    return m_material && m_material->Get() != nullptr ? static_cast<Material*>(m_material->Get()) : nullptr;
}
