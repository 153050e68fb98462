/*
 * Sends a material record's scopes and entries to the material load target, always under this
 * loader's group id.
 */
#include "Content/MaterialLoader.h"

#include "Content/MaterialLoadTarget.h"
#include "Content/ResourceFile.h"

MaterialLoader::MaterialLoader(ResourceFile& file, MaterialLoadTarget& materials)
    : WholeEntryLoader(file), m_materials(materials)
{
}

ResourceManager& MaterialLoader::GetManager()
{
    return m_materials.GetManager();
}

void MaterialLoader::CreateScope(uint64_t scopeId)
{
    m_materials.CreateScope(GroupId(), scopeId);
}

bool MaterialLoader::HandOver(const ResourceEntry& entry, ByteReader& data)
{
    // Each material appends its texture links to the file's shared list, which the file resolves
    // once every record has loaded and the file has closed.
    if (!m_materials.CreateMaterial(GroupId(), entry.scopeId, entry.nameId, data, m_file.GetTextureLinks()))
    {
        FailEntry("its data does not hold a material");
        return false;
    }
    return true;
}
