#pragma once

#include "Core/RefPtr.h"
#include "Core/Vector.h"
#include "Resources/ResourceHandle.h"
#include "Scene/SubMesh.h"
#include "Scene/TransformNode.h"

class Geometry;

// A transform node that shows a geometry: one sub-mesh per geometry part,
// each with its material. Only visible models are submitted; visibility is
// the model's own and neither hides nor follows other nodes.
class ModelNode : public TransformNode
{
    DRIX_REFLECTED_TYPE(ModelNode)

public:
    ModelNode(Scene* scene, SceneNode* parent, StringId name);
    ~ModelNode() override;

    SceneNodeKind GetKind() const override { return SceneNodeKind::Model; }
    bool Load(ByteReader& reader, ResourceLinkContext& links) override;
    SceneNode* Clone(const NodeCloneContext& context) const override;
    Aabb UpdateWorld(const Matrix4& parentWorld, bool force) override;

    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }

    void SetGeometry(const RefPtr<ResourceHandle>& geometry) { m_geometry = geometry; }
    const RefPtr<ResourceHandle>& GetGeometryHandle() const { return m_geometry; }
    // The geometry shown, or null while the slot or its handle is empty.
    Geometry* GetGeometry() const;
    const Aabb& GetMeshBounds() const { return m_meshBounds; }

    SubMesh* const* SubMeshesBegin() const { return m_subMeshes.Begin(); }
    SubMesh* const* SubMeshesEnd() const { return m_subMeshes.End(); }
    size_t GetSubMeshCount() const { return m_subMeshes.Size(); }
    SubMesh* CreateSubMesh(StringId id);
    void AddSubMesh(SubMesh* subMesh) { m_subMeshes.PushBack(subMesh); }
    void RemoveSubMesh(size_t position);
    // The position of the first sub-mesh with the id, or the count.
    size_t FindSubMesh(StringId id) const;
    bool HasSubMesh(StringId id) const { return FindSubMesh(id) != m_subMeshes.Size(); }

    // Gives geometry part i to sub-mesh i. Reports a geometry whose part count
    // differs from the sub-mesh count (the pairs that exist are still made).
    void OnGeometryResolved();

    // Whether the model, or one of its sub-meshes, could not be drawn: it
    // has no geometry, or a sub-mesh has no material or part. Reported once
    // per model by name; such a model or sub-mesh adds no bounds and no batch.
    bool CheckDrawable(const SubMesh* subMesh);

private:
    ModelNode(const ModelNode& source, const NodeCloneContext& context);
    void ReportOnce(const char* what);

    Aabb m_meshBounds;
    RefPtr<ResourceHandle> m_geometry;
    Vector<SubMesh*> m_subMeshes;
    bool m_visible = true;
    bool m_reported = false;
};
