/*
 * Keeps a model node in the scene's model list and loads its geometry id and sub-meshes. Loading
 * also queues a resource link; when the link resolves, its notification pairs geometry parts with
 * sub-meshes. World updates widen the transform node's bounds by the geometry's bounds, which are
 * recomputed only when forced or when the transform is dirty. Problems that stop drawing are
 * printed once per model.
 */
#include "Scene/ModelNode.h"

#include "Rendering/Geometry.h"
#include "Scene/Scene.h"

#include <cstdio>
#include <new>

DRIX_DEFINE_REFLECTED_TYPE(ModelNode, TransformNode, nullptr)

namespace
{
// Trampoline for the resource link; its context is the model that queued the link.
void NotifyGeometryResolved(void* context)
{
    static_cast<ModelNode*>(context)->OnGeometryResolved();
}
} // namespace

ModelNode::ModelNode(Scene* scene, SceneNode* parent, StringId name) : TransformNode(scene, parent, name)
{
    GetScene()->AddModel(this);
}

ModelNode::ModelNode(const ModelNode& source, const NodeCloneContext& context)
    : TransformNode(source, context), m_geometry(source.m_geometry), m_visible(source.m_visible)
{
    // Sub-meshes are copied one by one, so the copy owns its own and its destructor deletes them.
    m_subMeshes.Reserve(source.m_subMeshes.Size());
    for (const SubMesh* subMesh : source.m_subMeshes)
        m_subMeshes.PushBack(new SubMesh(*subMesh));
    GetScene()->AddModel(this);
}

ModelNode::~ModelNode()
{
    GetScene()->RemoveModel(this);
    for (SubMesh* subMesh : m_subMeshes)
        delete subMesh;
}

bool ModelNode::Load(ByteReader& reader, ResourceLinkContext& links)
{
    if (!TransformNode::Load(reader, links))
        return false;
    uint64_t geometryId = 0;
    uint32_t count = 0;
    // A count above an eighth of the remaining bytes is refused before reserving; with 40 bytes
    // left, 5 is accepted and 6 is refused.
    if (!reader.ReadUInt64(geometryId) || !reader.ReadUInt32(count) || count > reader.Remaining() / 8)
        return false;
    // Without a link list the geometry id is read but never resolved, and the handle stays as it
    // was.
    if (links.geometryLinks != nullptr)
    {
        ResourceLink link;
        link.target = &m_geometry;
        link.nameId = geometryId;
        link.scopeId = links.scopeId;
        link.notify = &NotifyGeometryResolved;
        link.context = this;
        links.geometryLinks->PushBack(link);
    }
    m_subMeshes.Reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Each sub-mesh joins the list before it loads, so a failure returns with the sub-meshes
        // made so far still owned by the model.
        if (!CreateSubMesh(StringId())->Load(reader, links))
            return false;
    }
    return true;
}

SceneNode* ModelNode::Clone(const NodeCloneContext& context) const
{
    ModelNode* copy = new ModelNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}

Geometry* ModelNode::GetGeometry() const
{
    // Null while the handle is empty or holds nothing yet, as before its link resolves.
    return m_geometry && m_geometry->Get() != nullptr ? static_cast<Geometry*>(m_geometry->Get()) : nullptr;
}

Aabb ModelNode::UpdateWorld(const Matrix4& parentWorld, bool force)
{
    // Read before the transform node's update, so the test sees the transform as it was on entry.
    const bool changed = force || IsTransformDirty();
    Aabb bounds = TransformNode::UpdateWorld(parentWorld, force);
    if (changed)
    {
        // The parent's world matrix, not the model's own: the lit pass places
        // lights by these bounds.
        const Geometry* geometry = GetGeometry();
        // A model that cannot be drawn keeps empty mesh bounds, which add nothing to the node's
        // bounds.
        m_meshBounds = geometry != nullptr && CheckDrawable(nullptr)
                           ? Aabb::Transformed(geometry->GetBounds(), parentWorld)
                           : Aabb();
    }
    bounds.Extend(m_meshBounds);
    SetBounds(bounds);
    return bounds;
}

SubMesh* ModelNode::CreateSubMesh(StringId id)
{
    SubMesh* subMesh = new SubMesh(this, id);
    m_subMeshes.PushBack(subMesh);
    return subMesh;
}

void ModelNode::RemoveSubMesh(size_t position)
{
    // An out-of-range position does nothing.
    if (position >= m_subMeshes.Size())
        return;
    delete m_subMeshes[position];
    m_subMeshes.EraseAt(position);
}

size_t ModelNode::FindSubMesh(StringId id) const
{
    for (size_t i = 0; i < m_subMeshes.Size(); ++i)
    {
        if (m_subMeshes[i]->GetId() == id)
            return i;
    }
    // The count doubles as not found: with three sub-meshes, a missing id gives 3.
    return m_subMeshes.Size();
}

void ModelNode::OnGeometryResolved()
{
    const Geometry* geometry = GetGeometry();
    if (geometry == nullptr)
        return;
    const Vector<SharedPtr<GeometryPart>>& parts = geometry->GetParts();
    // Pairs only up to the shorter list: with 4 parts and 3 sub-meshes, parts 0 to 2 are given and
    // the mismatch is printed, and any extra sub-meshes keep their current part.
    const size_t pairs = parts.Size() < m_subMeshes.Size() ? parts.Size() : m_subMeshes.Size();
    for (size_t i = 0; i < pairs; ++i)
        m_subMeshes[i]->SetPart(parts[i].Get());
    if (parts.Size() != m_subMeshes.Size())
    {
        std::fprintf(stderr, "scene: model %016llx has %zu sub-meshes but its geometry has %zu parts\n",
                     static_cast<unsigned long long>(GetName().GetValue()), m_subMeshes.Size(), parts.Size());
    }
}

bool ModelNode::CheckDrawable(const SubMesh* subMesh)
{
    if (GetGeometry() == nullptr)
    {
        ReportOnce("has no geometry");
        return false;
    }
    if (subMesh != nullptr && (subMesh->GetMaterial() == nullptr || subMesh->GetPart() == nullptr))
    {
        ReportOnce("has a sub-mesh without material or part");
        return false;
    }
    return true;
}

void ModelNode::ReportOnce(const char* what)
{
    // Only the first reason is printed; later ones for the same model are silent.
    if (m_reported)
        return;
    m_reported = true;
    std::fprintf(stderr, "scene: model %016llx %s; it is not drawn\n",
                 static_cast<unsigned long long>(GetName().GetValue()), what);
}
