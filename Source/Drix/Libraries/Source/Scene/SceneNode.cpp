/*
 * Implements the node tree: creating and adopting children, loading a payload record by record,
 * removal, and lazy bounds. Each child sits in two lists of its parent, the creation-order list
 * and the list indexed by its kind, so adding or removing a child has to touch both.
 * InvalidateBounds marks the path up to the root, and UpdateWorld and ComputeBounds then revisit
 * only the marked nodes unless forced.
 */
#include "Scene/SceneNode.h"

#include "Scene/ModelNode.h"
#include "Scene/NodeCreators.h"
#include "Scene/ParticleEffectNode.h"
#include "Scene/ParticleSystemNode.h"
#include "Scene/TransformNode.h"

DRIX_DEFINE_REFLECTED_TYPE(SceneNode, ReflectedObject, nullptr)

namespace
{
// The fewest bytes a node record can take: kind, name, a transform block and
// the child count. Bounds the counts a payload may claim.
constexpr size_t kSmallestRecord = 1 + 8 + Transform::kStoredSize + 4;
} // namespace

SceneNode::SceneNode(Scene* scene, SceneNode* parent, StringId name)
    : m_name(name), m_scene(scene), m_parent(parent)
{
}

// context.parent must be non-null, because the copy takes its scene from the new parent rather
// than from the source.
SceneNode::SceneNode(const SceneNode& source, const NodeCloneContext& context)
    : ReflectedObject(), m_name(source.m_name), m_scene(context.parent->m_scene), m_parent(context.parent)
{
    if (context.shallow)
        return;
    const NodeCloneContext childContext{this, false};
    for (SceneNode* child : source.m_children)
        child->Clone(childContext);
}

SceneNode::~SceneNode()
{
    // A node owns its children, so deleting one node deletes its whole subtree.
    for (SceneNode* child : m_children)
        delete child;
}

bool SceneNode::Load(ByteReader& reader, ResourceLinkContext& links)
{
    uint32_t count = 0;
    // A count larger than the remaining bytes could hold at kSmallestRecord each is rejected
    // before any node is made. If three records' worth of bytes remain, a count of four fails at
    // once.
    if (!reader.ReadUInt32(count) || count > reader.Remaining() / kSmallestRecord)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!LoadChild(reader, links, 0))
            return false;
    }
    return true;
}

void SceneNode::RemoveFromParent()
{
    SceneNode* parent = m_parent;
    // A node without a parent is left alone, not deleted.
    if (parent == nullptr)
        return;
    Vector<SceneNode*>& typed = parent->m_typedChildren[static_cast<uint32_t>(GetKind())];
    for (SceneNode*& entry : typed)
    {
        if (entry == this)
        {
            typed.Erase(&entry);
            break;
        }
    }
    for (SceneNode*& entry : parent->m_children)
    {
        if (entry == this)
        {
            parent->m_children.Erase(&entry);
            break;
        }
    }
    // The parent and its ancestors are marked dirty so that the next update drops this node's box.
    parent->InvalidateBounds();
    // This must stay last: nothing of this node may be touched after the delete.
    delete this;
}

Aabb SceneNode::UpdateWorld(const Matrix4& parentWorld, bool force)
{
    m_bounds = ComputeBounds(parentWorld, force);
    return m_bounds;
}

SceneNode* SceneNode::CreateChildOfKind(uint8_t kind, StringId name)
{
    // Kinds above 8, including the two particle kinds, are rejected here.
    if (kind > kLastStoredNodeKind)
        return nullptr;
    SceneNode* child = CreateSceneNode(static_cast<SceneNodeKind>(kind), m_scene, this, name);
    if (child != nullptr)
        AdoptChild(child);
    return child;
}

void SceneNode::AdoptChild(SceneNode* child)
{
    m_typedChildren[static_cast<uint32_t>(child->GetKind())].PushBack(child);
    m_children.PushBack(child);
}

bool SceneNode::LoadChild(ByteReader& reader, ResourceLinkContext& links, uint32_t depth)
{
    if (depth >= kMaxLoadDepth)
        return false;
    uint8_t kind = 0;
    uint64_t name = 0;
    if (!reader.ReadUInt8(kind) || !reader.ReadUInt64(name))
        return false;
    // The node is adopted before its block is read, so a failing record leaves a partial node in
    // the tree.
    SceneNode* node = CreateChildOfKind(kind, StringId(name));
    if (node == nullptr || !node->Load(reader, links))
        return false;
    uint32_t count = 0;
    if (!reader.ReadUInt32(count) || count > reader.Remaining() / kSmallestRecord)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!node->LoadChild(reader, links, depth + 1))
            return false;
    }
    return true;
}

SceneNode* SceneNode::FindChild(StringId name) const
{
    SceneNode* const* found = FindChildNodeByName(m_children.Begin(), m_children.End(), name);
    return found == m_children.End() ? nullptr : *found;
}

SceneNode* SceneNode::InvalidateBounds()
{
    SceneNode* node = this;
    node->m_boundsDirty = true;
    while (node->m_parent != nullptr)
    {
        node = node->m_parent;
        node->m_boundsDirty = true;
    }
    return node;
}

Aabb SceneNode::ComputeBounds(const Matrix4& world, bool force)
{
    // A clean subtree returns its cached box without visiting any child.
    if (!m_boundsDirty && !force)
        return m_childBounds;
    Aabb bounds;
    for (SceneNode* child : m_children)
        bounds.Extend(child->UpdateWorld(world, force));
    m_childBounds = bounds;
    // This is called after every child is updated, so the node sees its children's fresh bounds.
    OnWorldUpdated();
    m_boundsDirty = false;
    return m_childBounds;
}

SceneNode* const* FindChildNodeByName(SceneNode* const* first, SceneNode* const* last, StringId name)
{
    for (; first != last; ++first)
    {
        if ((*first)->GetName() == name)
            return first;
    }
    return last;
}

ParticleSystemNode* SceneNode::CreateChild(const ResourceGroup* group, const ParticleConfigurationKey& key,
                                           StringId name, const SharedPtr<ParticleSystemManager>& manager)
{
    ParticleSystemNode* node = new ParticleSystemNode(m_scene, this, name, group, key, manager);
    AdoptChild(node);
    return node;
}

ParticleEffectNode* SceneNode::CreateChildWithInstance(const ResourceGroup* group,
                                                       const ParticleConfigurationKey& key, StringId name,
                                                       const SharedPtr<ParticleSystemManager>& manager)
{
    ParticleEffectNode* node = new ParticleEffectNode(m_scene, this, name, group, key, manager);
    AdoptChild(node);
    return node;
}
