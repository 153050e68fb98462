/*
 * Holds one scope's materials by name and deletes them with the table, replaced ones included.
 */
#include "Rendering/Materials/MaterialTable.h"

#include <new>

namespace
{
void DeleteMaterial(const MaterialResource& material)
{
    // Empty references are skipped.
    if (material.GetObject() != nullptr)
        DeleteHeldResource(*material.GetObject());
}
} // namespace

MaterialTable::~MaterialTable()
{
    for (auto entry : m_materials)
        DeleteMaterial(entry.value);
    for (const MaterialResource& material : m_replaced)
        DeleteMaterial(material);
}

MaterialResource MaterialTable::Create(StringId name)
{
    MaterialResource material = MaterialResource::Make(new Material(name));
    // The old material goes to m_replaced before Insert overwrites its entry, so the table still
    // deletes it later.
    if (const MaterialResource* old = m_materials.Find(name.GetValue()))
        m_replaced.PushBack(*old);
    m_materials.Insert(name.GetValue(), material);
    return material;
}

MaterialResource MaterialTable::Find(StringId name) const
{
    const MaterialResource* found = m_materials.Find(name.GetValue());
    return found != nullptr ? *found : MaterialResource();
}
