#pragma once

#include "Content/ParticleSystemFactory.h"
#include "Content/ResourceLinkContext.h"
#include "Core/ByteReader.h"
#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Reflection/ReflectedObject.h"

#include <cstdint>

class ParticleEffectNode;
class ParticleSystemManager;
class ParticleSystemNode;
class ResourceGroup;
class Scene;
class SceneNode;

// The classes of scene nodes, each the index of its parent's typed child list
// and, for 0 to 8, the kind byte of its scene-payload record.
enum class SceneNodeKind : uint8_t
{
    Transform = 0,
    Model = 1,
    AmbientLight = 2,
    DirectionalLight = 3,
    PointLight = 4,
    PerspectiveCamera = 5,
    LookAtCamera = 6,
    OrthographicCamera = 7,
    OrthographicLookAtCamera = 8,
    ParticleEffect = 9,
    ParticleSystem = 10,
};

constexpr uint32_t kSceneNodeListCount = 11;
// The highest kind a scene payload may store.
constexpr uint8_t kLastStoredNodeKind = 8;

// Where a clone goes: the new parent, and whether the children stay behind.
struct NodeCloneContext
{
    SceneNode* parent = nullptr;
    bool shallow = false;
};

// A node of a scene's tree. Children are owned and kept twice: in creation
// order, and in the typed list of their class. World matrices and bounds are
// recomputed lazily along the paths that dirty flags mark.
class SceneNode : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(SceneNode)

public:
    ~SceneNode() override;
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    virtual SceneNodeKind GetKind() const = 0;

    // Reads the node's kind block; the base reads the root's top-level records.
    // False when the bytes do not hold a well-formed block.
    virtual bool Load(ByteReader& reader, ResourceLinkContext& links);
    virtual SceneNode* Clone(const NodeCloneContext& context) const = 0;
    // Deletes this node and erases it from its parent's lists (by identity).
    virtual void RemoveFromParent();
    virtual void OnWorldUpdated() = 0;
    virtual void Update() {}
    virtual Aabb UpdateWorld(const Matrix4& parentWorld, bool force);

    StringId GetName() const { return m_name; }
    Scene* GetScene() const { return m_scene; }
    SceneNode* GetParent() const { return m_parent; }
    bool HasParent() const { return m_parent != nullptr; }
    const Vector<SceneNode*>& GetChildren() const { return m_children; }
    const Vector<SceneNode*>& GetTypedChildren(SceneNodeKind kind) const
    {
        return m_typedChildren[static_cast<uint32_t>(kind)];
    }
    const Vector<SceneNode*>& GetChildNodes() const { return GetTypedChildren(SceneNodeKind::Transform); }
    const Vector<SceneNode*>& GetModelNodes() const { return GetTypedChildren(SceneNodeKind::Model); }
    const Vector<SceneNode*>& GetPerspectiveCameraNodes() const
    {
        return GetTypedChildren(SceneNodeKind::PerspectiveCamera);
    }
    const Aabb& GetBounds() const { return m_bounds; }
    const Aabb& GetChildBounds() const { return m_childBounds; }
    bool AreBoundsDirty() const { return m_boundsDirty; }

    // A new child of a stored kind (0 to 8); null for any other kind.
    SceneNode* CreateChildOfKind(uint8_t kind, StringId name);
    // Reads one node record (kind, name, kind block, children) under this node.
    // depth counts the records above it; records nested deeper than
    // kMaxLoadDepth are rejected.
    bool LoadChild(ByteReader& reader, ResourceLinkContext& links, uint32_t depth = 0);
    static constexpr uint32_t kMaxLoadDepth = 256;

    // A new particle node under this node placing an instance of the
    // configuration, handed to the manager: one that polls the instance, or
    // one that is told when the effect has finished.
    ParticleSystemNode* CreateChild(const ResourceGroup* group, const ParticleConfigurationKey& key,
                                    StringId name, const SharedPtr<ParticleSystemManager>& manager);
    ParticleEffectNode* CreateChildWithInstance(const ResourceGroup* group,
                                                const ParticleConfigurationKey& key, StringId name,
                                                const SharedPtr<ParticleSystemManager>& manager);

    SceneNode* FindChild(StringId name) const;
    // Marks this node and every ancestor; returns the topmost.
    SceneNode* InvalidateBounds();
    Aabb ComputeBounds(const Matrix4& world, bool force);
    void UpdateSubtree(const Matrix4& world) { UpdateWorld(world, false); }

    // Hands a new child to this node: appended to its typed list and to the
    // children list. Used by the node creators and by clones.
    void AdoptChild(SceneNode* child);

protected:
    SceneNode(Scene* scene, SceneNode* parent, StringId name);
    // A copy under context's parent: name copied, bounds empty and dirty,
    // children cloned unless the context is shallow.
    SceneNode(const SceneNode& source, const NodeCloneContext& context);

    void SetBounds(const Aabb& bounds) { m_bounds = bounds; }

private:
    StringId m_name;
    Scene* m_scene;
    SceneNode* m_parent;
    Aabb m_bounds;
    Aabb m_childBounds;
    Vector<SceneNode*> m_typedChildren[kSceneNodeListCount];
    Vector<SceneNode*> m_children;
    bool m_boundsDirty = true;
};

// The first node of [first, last) named name, or last.
SceneNode* const* FindChildNodeByName(SceneNode* const* first, SceneNode* const* last, StringId name);
