#pragma once
// The materials of one (resource group, scope): name -> material. The table
// owns its materials; deleting it empties every reference still held.

#include "Core/HashMap.h"
#include "Core/Vector.h"
#include "Rendering/Materials/Material.h"
#include "Resources/ResourceScope.h"

class MaterialTable : public ResourceScope
{
public:
    MaterialTable() = default;
    ~MaterialTable() override;

    // A new material with the initial values under name. An entry of that
    // name leaves the table's lookup; its holders keep the old material,
    // which the table destroys with itself (a package's texture links may
    // still point into it until they are resolved).
    MaterialResource Create(StringId name);
    // A new reference to the named material, or an empty one.
    MaterialResource Find(StringId name) const;
    RefPtr<ResourceHandle> Find(uint64_t nameId) const override { return Find(StringId(nameId)).GetHandle(); }
    uint32_t GetCount() const { return m_materials.Count(); }

private:
    HashMap<uint64_t, MaterialResource> m_materials;
    Vector<MaterialResource> m_replaced;
};
