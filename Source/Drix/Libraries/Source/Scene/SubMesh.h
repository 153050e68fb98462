#pragma once

#include "Content/ResourceLinkContext.h"
#include "Core/ByteReader.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Resources/ResourceHandle.h"

class GeometryPart;
class Material;
class ModelNode;

// One drawn part of a model: a geometry part with the material it is drawn
// with. The material is held through its resource handle, so a link from a
// scene payload can fill it once the package is read.
class SubMesh
{
public:
    SubMesh(ModelNode* owner, StringId id) : m_id(id), m_owner(owner) {}
    virtual ~SubMesh() = default;
    SubMesh(const SubMesh&) = default;
    SubMesh& operator=(const SubMesh&) = delete;

    // Reads the material id and links it into the material slot.
    virtual bool Load(ByteReader& reader, ResourceLinkContext& links);

    StringId GetId() const { return m_id; }
    ModelNode* GetOwner() const { return m_owner; }
    void SetMaterial(const RefPtr<ResourceHandle>& material) { m_material = material; }
    const RefPtr<ResourceHandle>& GetMaterialHandle() const { return m_material; }
    // The material held, or null while the slot or its handle is empty.
    Material* GetMaterial() const;
    void SetPart(GeometryPart* part) { m_part = part; }
    GeometryPart* GetPart() const { return m_part; }

private:
    StringId m_id;
    ModelNode* m_owner;
    RefPtr<ResourceHandle> m_material;
    GeometryPart* m_part = nullptr;
};
