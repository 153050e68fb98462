/*
 * Builds and keeps up one board tile's presentation under its location node: the faction or
 * neutral tile model under "TN_Tile", its highlight overlays, layer material and the models and
 * materials of what stands on it. It also owns four collision objects, whose user values point at
 * collision tags carrying the tile's column and row. Create must be used to make a tile, since it
 * adds the collision objects after construction. Rebuild replaces the whole model and refreshes
 * everything; Update runs each frame to advance animations, refresh materials and move the
 * collision objects to their nodes.
 */
#include "game/worldview/tiles/VisualTile.h"

#include "Collision/CollisionObject.h"
#include "Collision/PhysicsWorld.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Scene/ModelNode.h"
#include "Scene/Scene.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/worldview/ViewRandom.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/tiles/TileHighlightRules.h"
#include "game/worldview/tiles/TileMaterialNames.h"
#include "game/worldview/tiles/VisualSceneInstance.h"
#include "game/worldview/tiles/VisualTileWorld.h"

#include <cmath>

namespace
{
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// Each board layer raises the tile 6 units.
constexpr float kLayerHeight = 6.0f;
// Half the tile's footprint: the bounds span 23.3 by 27 units.
constexpr float kHalfWidth = 11.65f;
constexpr float kHalfDepth = 13.5f;

const StringId kTileRoot("TN_Tile");
const StringId kTileTransform("tile_TRANSFORM");
const StringId kTileRotate("tile_ROTATE");
const StringId kTileAnim("tile_ANIM");
const StringId kCannonBarrackRoot("TN_CannonBarrack");
const StringId kWalkerRoot("TN_Walker");
const StringId kWalkerAttachment("walker_TRANSFORM");
const StringId kLayerScope("TileLayerTextures");

// Indexed by collision kind: 0 topping, 1 pillar, 2 walker, 3 cannon and barrack. The walker has
// no group here; Update sets it each frame.
const char* const kShapes[] = {"TileToppingCollisionShape", "TilePillarCollisionShape",
                               "WalkerCollisionShape", "CannonBarrackCollisionShape"};
const char* const kGroups[] = {"ToppingCollisionGroup", "PillarCollisionGroup", "",
                               "CannonBarrackCollisionGroup"};
const StringId kWalkerGroup("WalkerCollisionGroup");
const StringId kImmovableWalkerGroup("ImmovableWalkerCollisionGroup");

// Model kinds: the asset's name after the prefix and the node cloned.
struct ModelAsset
{
    const char* suffix;
    const char* node;
};
constexpr ModelAsset kModels[] = {
    {"tile", "tile_TRANSFORM"},
    {"tile_cracked", "tile_TRANSFORM"},
    {"cannon", "cannon_TRANSFORM"},
    {"barrack", "barrack_TRANSFORM"},
    {"cannonbarrack", "cannonbarrack_TRANSFORM"},
    {"harvester", "harvester_TRANSFORM"},
    {"walker", "walker_TRANSFORM"},
};

// "p" and "tile" give the id "p_tile".
StringId Joined(const char* prefix, const char* suffix)
{
    return StringId(ConcatString(prefix, ConcatString("_", String(suffix))).CStr());
}

Vector3 WorldTranslation(const TransformNode* node)
{
    return node->GetWorldMatrix().GetTranslation();
}

void ApplyToModel(SceneNode* model, const MaterialResource& material)
{
    ModelNode* m = static_cast<ModelNode*>(model);
    for (SubMesh* const* s = m->SubMeshesBegin(); s != m->SubMeshesEnd(); ++s)
        (*s)->SetMaterial(material.GetHandle());
}

// Among the node's models first, then in each child's subtree in order.
bool ApplyMaterialToNamedNode(SceneNode* node, StringId name, const MaterialResource& material)
{
    for (SceneNode* model : node->GetModelNodes())
    {
        if (model->GetName() == name)
        {
            ApplyToModel(model, material);
            return true;
        }
    }
    for (SceneNode* child : node->GetChildren())
    {
        if (ApplyMaterialToNamedNode(child, name, material))
            return true;
    }
    return false;
}

// Covers each direct child that is itself a model plus each child's model nodes; models found by
// neither test keep their material.
void ApplyMaterialToChildModels(SceneNode* node, const MaterialResource& material)
{
    for (SceneNode* child : node->GetChildren())
    {
        if (child->GetKind() == SceneNodeKind::Model)
            ApplyToModel(child, material);
        for (SceneNode* model : child->GetModelNodes())
            ApplyToModel(model, material);
    }
}

// A node has content when it has children none of which is a transform node,
// or when a node below it has content.
bool HasContent(const SceneNode* node)
{
    const Vector<SceneNode*>& children = node->GetChildren();
    if (!children.IsEmpty() && node->GetChildNodes().IsEmpty())
        return true;
    for (const SceneNode* child : children)
    {
        if (HasContent(child))
            return true;
    }
    return false;
}

// These four locators survive pruning even when they have nothing under them.
bool IsCollapseLocator(StringId name)
{
    for (const char* locator :
         {"particle_SPAWN01", "particle_SPAWN02", "particle_SPAWN03", "particle_SPAWN04"})
    {
        if (name == StringId(locator))
            return true;
    }
    return false;
}

// Removed at once rather than queued: a rebuild in the same frame deletes the
// whole tile model, and a queued node inside it would then be freed twice.
void Prune(SceneNode* node)
{
    // Empty children are gathered first and removed afterwards so the child list is not changed
    // while it is walked; the pass then recurses only into the children that stayed.
    Vector<SceneNode*> empty;
    for (SceneNode* child : node->GetChildNodes())
    {
        if (!HasContent(child) && !IsCollapseLocator(child->GetName()))
            empty.PushBack(child);
    }
    for (SceneNode* child : empty)
        child->RemoveFromParent();
    for (SceneNode* child : node->GetChildNodes())
        Prune(child);
}
} // namespace

SharedPtr<VisualTile> VisualTile::Create(const VisualTileSetup& setup, String& missing)
{
    // An empty pointer means the setup lacked a required part; a collision shape failure also
    // returns empty, with the shape's name written into missing.
    if (setup.context == nullptr || setup.tile == nullptr || setup.location == nullptr ||
        setup.random == nullptr || setup.world == nullptr)
        return SharedPtr<VisualTile>();
    SharedPtr<VisualTile> tile(new VisualTile(setup));
    if (!tile->CreateCollisionObjects(missing))
        return SharedPtr<VisualTile>();
    // Highlights are cleared only after the collision objects exist.
    tile->ClearHighlights();
    return tile;
}

VisualTile::VisualTile(const VisualTileSetup& setup)
    : m_context(setup.context), m_tile(setup.tile), m_location(setup.location), m_group(setup.group),
      m_world(setup.world), m_random(setup.random), m_theme(setup.theme), m_physics(setup.physics)
{
    if (setup.vegetation != nullptr)
    {
        // Each entry is split on ";" and keyed by its first part; entries with fewer than two
        // parts are skipped, and the first entry of a key chooses its models, later duplicates
        // being ignored.
        for (const String& entry : setup.vegetation->GetMappingEntries())
        {
            Vector<String> parts;
            String::Split(entry, parts, String(";"));
            if (parts.Size() < 2)
                continue;
            const StringId key(parts[0]);
            if (!m_vegetation.Contains(key))
            {
                m_vegetationKeys.PushBack(key);
                m_vegetation.Insert(key, setup.vegetation->ChooseModels(key, *m_random));
            }
        }
    }
    // The tile is turned by a random number of 60-degree sectors about the up axis.
    m_rotation = static_cast<float>(m_random->Int(0, 5)) * 60.0f * kRadiansPerDegree;

    size_t count = 0;
    const char* const* names = WorldContentCatalogue::HighlightNames(count);
    // The count from HighlightNames is replaced by the clone order's length, 43; each overlay is
    // cloned from the scope of the same name as its node.
    const uint32_t* order = TileHighlightRules::CloneOrder(count);
    for (size_t i = 0; i < count; ++i)
    {
        const StringId name(names[order[i]]);
        InstantiateVisualSceneNode(m_group, m_location, name, name);
    }
    const TilePosition position = m_tile->GetPosition();
    // The tags must exist before CreateCollisionObjects, which stores their addresses as the
    // objects' user values.
    for (uint32_t kind = 0; kind < 4; ++kind)
        m_tags[kind].Reset(new TileCollisionTag{kind, position.column, position.row});
}

bool VisualTile::CreateCollisionObjects(String& missing)
{
    for (uint32_t kind = 0; kind < 4; ++kind)
    {
        // Stops at the first missing shape; objects made before it stay owned by the tile that
        // Create then drops.
        if (!CollisionObject::CreateFromShape(m_objects[kind], m_group, StringId(kShapes[kind]),
                                              kGroups[kind][0] != '\0' ? StringId(kGroups[kind]) : StringId(),
                                              {}, true))
        {
            missing = String(kShapes[kind]);
            return false;
        }
        m_objects[kind]->SetUserValue(reinterpret_cast<uintptr_t>(m_tags[kind].Get()));
    }
    if (m_physics != nullptr)
    {
        // Only the topping and pillar objects are added to the physics world here.
        m_physics->AddObject(*m_objects[0]);
        m_physics->AddObject(*m_objects[1]);
    }
    return true;
}

VisualTile::~VisualTile()
{
    // The objects leave their world before the tags their user values name go.
    // The world view drops the tile from its emissive lists itself: it may be
    // going away at the same time.
    for (OwnerPtr<CollisionObject>& object : m_objects)
        object.Reset();
}

MatchFacade* VisualTile::GetMatch() const
{
    return m_context->GetMatch();
}

int32_t VisualTile::GetOwnerFaction() const
{
    const MatchFacade* match = GetMatch();
    // Unowned tiles, a missing match, a negative owner and an unknown player all give -1, which
    // the rest of the class treats as neutral.
    if (!m_tile->IsOwned() || match == nullptr || m_tile->GetOwner() < 0)
        return -1;
    const Player* owner = match->GetPlayer(static_cast<uint32_t>(m_tile->GetOwner()));
    return owner != nullptr ? owner->GetFaction() : -1;
}

const char* VisualTile::GetFactionPrefix() const
{
    const int32_t faction = GetOwnerFaction();
    // An out-of-range faction falls back to the neutral prefix.
    if (faction < 0 || faction >= static_cast<int32_t>(WorldContentCatalogue::kFactionCount))
        return "neutral";
    return WorldContentCatalogue::FactionPrefix(static_cast<uint32_t>(faction));
}

StringId VisualTile::GetTileModelNodeId() const
{
    return Joined(GetFactionPrefix(), "tile_TRANSFORM");
}

const char* VisualTile::GetBuildingKindName() const
{
    // With no cannon shown this is "barrack" whether or not a barrack is shown.
    if (!m_cannonShown)
        return "barrack";
    return m_barrackShown ? "cannonbarrack" : "cannon";
}

TransformNode* VisualTile::Find(StringId name) const
{
    return FindNodeByName(m_location, name);
}

TransformNode* VisualTile::GetTileNode() const
{
    return Find(kTileRoot);
}
TransformNode* VisualTile::GetCannonBarrackNode() const
{
    return Find(StringId("cannonbarrack_TRANSFORM"));
}
TransformNode* VisualTile::GetHarvesterNode() const
{
    return Find(StringId("harvester_TRANSFORM"));
}
TransformNode* VisualTile::GetWalkerNode() const
{
    return Find(kWalkerAttachment);
}
TransformNode* VisualTile::GetBuildingNode() const
{
    return Find(StringId(ConcatString(GetBuildingKindName(), String("_TRANSFORM")).CStr()));
}
TransformNode* VisualTile::GetShellSpawnBegin() const
{
    return Find(StringId("shell_SPAWN_begin"));
}
TransformNode* VisualTile::GetShellSpawnEnd() const
{
    return Find(StringId("shell_SPAWN_end"));
}

CollisionObject* VisualTile::GetCollisionObject(uint32_t kind) const
{
    return kind < 4 ? m_objects[kind].Get() : nullptr;
}

Vector3 VisualTile::GetAnchorPosition() const
{
    const TransformNode* anim = Find(kTileAnim);
    // The animated node's world position, so the anchor follows tile animations; the location node
    // serves when the model has none.
    return WorldTranslation(anim != nullptr ? anim : m_location);
}

Aabb VisualTile::GetBounds() const
{
    const TransformNode* root = GetTileNode();
    const Vector3 p = WorldTranslation(root != nullptr ? root : m_location);
    // The box has zero height, lying flat at the tile root's world height.
    return Aabb(Vector3{p.x - kHalfWidth, p.y, p.z - kHalfDepth},
                Vector3{p.x + kHalfWidth, p.y, p.z + kHalfDepth});
}

int VisualTile::GetRotationSector() const
{
    // Up to a whole sector, allowing for the rounding of the stored radians.
    const float sectors = m_rotation / kRadiansPerDegree / 60.0f;
    // The 0.001 margin absorbs rounding: a stored angle a hair below or above 120 degrees gives
    // 1.999 or 2.0000, both rounding up to sector 2.
    return static_cast<int>(std::ceil(sectors - 1e-3f));
}

Quaternion VisualTile::RotationQuaternion() const
{
    return Quaternion::FromAxisAngle(m_rotation, Vector3{0.0f, 1.0f, 0.0f});
}

void VisualTile::SetHeight(uint32_t layers, float lift)
{
    Vector3 t = m_location->GetTranslation();
    // Example: 3 layers with a lift of 0.5 places the tile at y = 21.
    t.y = (static_cast<float>(layers) + lift) * kLayerHeight;
    m_location->SetTranslation(t);
}

TransformNode* VisualTile::AddModel(SceneNode* parent, ModelKind kind)
{
    // Kinds past the walker have no asset row and add nothing.
    if (kind > kWalker)
        return nullptr;
    // With prefix "p", the cannon kind clones node "cannon_TRANSFORM" from scope "p_cannon".
    return InstantiateVisualSceneNode(m_group, parent, Joined(GetFactionPrefix(), kModels[kind].suffix),
                                      StringId(kModels[kind].node));
}

TransformNode* VisualTile::NewTileRoot()
{
    // The trees belong to the model that goes.
    m_trees.Clear();
    if (SceneNode* old = m_location->FindChild(kTileRoot))
        old->RemoveFromParent();
    return static_cast<TransformNode*>(m_location->CreateChildOfKind(0, kTileRoot));
}

void VisualTile::Rebuild()
{
    TransformNode* root = NewTileRoot();
    // The tile leaves the emissive lists and its night counts are zeroed, since the models those
    // lists referred to go with the old root.
    for (EmissiveList list : {EmissiveList::Harvester, EmissiveList::Building, EmissiveList::Walker})
        m_world->RemoveFromEmissiveList(list, this);
    m_harvesterNight = m_buildingNight = m_walkerNight = 0;

    // One layer or a collapse in progress shows the cracked model.
    const bool cracked = m_tile->GetState() == kTileStateCollapsing || m_tile->GetLayers() == 1;
    const bool neutral = GetOwnerFaction() < 0;
    if (!neutral)
        AddModel(root, cracked ? kCrackedTile : kIntactTile);
    else
        InstantiateVisualSceneNode(m_group, root, StringId(cracked ? "neutral_tile_cracked" : "neutral_tile"),
                                   kTileTransform);
    if (TransformNode* rotate = FindNodeByName(root, kTileRotate))
        rotate->SetRotation(RotationQuaternion());
    if (neutral)
        PlaceAllVegetation();
    RefreshAll();
    // Pruning runs last, after RefreshAll has placed everything, so only nodes still empty are
    // removed.
    if (neutral)
        PruneEmptyNodes();
}

void VisualTile::PruneEmptyNodes()
{
    if (TransformNode* root = GetTileNode())
        Prune(root);
}

void VisualTile::ApplyLayerTexture()
{
    TransformNode* rotate = Find(kTileRotate);
    if (rotate == nullptr)
        return;
    const MaterialResource material =
        GetMaterial(m_group, StringId(TileMaterialNames::LayerMaterial(m_tile->GetLayers(), m_theme).CStr()),
                    kLayerScope);
    if (!material.IsValid())
        return;
    // A collapsing tile's broken pieces are separate child models and all take the material;
    // otherwise only the model named after the faction's tile node does.
    if (m_tile->GetState() == kTileStateCollapsing)
        ApplyMaterialToChildModels(rotate, material);
    else
        ApplyMaterialToNamedNode(rotate, GetTileModelNodeId(), material);
}

void VisualTile::RefreshAll()
{
    SetHeight(m_tile->GetLayers(), 0.0f);
    ApplyLayerTexture();
    m_harvesterShown = m_cannonShown = m_barrackShown = m_walkerShown = false;
    if (m_tile->HasHarvester())
        ShowHarvester();
    // A tile with both a cannon and a barrack shows the single combined model, never the two
    // separate ones.
    if (m_tile->HasCannon() && m_tile->HasBarrack())
        ShowCannonBarrack();
    else if (m_tile->HasCannon())
        ShowCannon();
    else if (m_tile->HasBarrack())
        ShowBarrack();
    UpdateWalkerModel();
    m_appliedHarvesterVariant = m_appliedCannonVariant = m_appliedBarrackVariant = m_appliedWalkerVariant = 0;
    RefreshHarvesterMaterial();
    RefreshBuildingMaterial();
    RefreshWalker();
    RebindAnimations();
    // Placing comes last so the world matrices include every model added above.
    PlaceNodes();
}

void VisualTile::PlaceNodes()
{
    // New nodes have no place in the world until the scene's next update,
    // but the actions read the tile's anchor and nodes in the same frame.
    const SceneNode* parent = m_location->GetParent();
    m_location->UpdateSubtree(parent != nullptr ? static_cast<const TransformNode*>(parent)->GetWorldMatrix()
                                                : Matrix4::kIdentity);
}

bool VisualTile::IsOwnedByCurrentPlayer() const
{
    const MatchFacade* match = GetMatch();
    return match != nullptr && m_tile->IsOwned() &&
           m_tile->GetOwner() == static_cast<int32_t>(match->GetCurrentPlayer());
}

void VisualTile::Update()
{
    // Finished animations are erased as they are found, the loop continuing from the iterator
    // Erase returns.
    for (auto it = m_animations.begin(); it != m_animations.end();)
    {
        it->player->Update();
        if (it->player->IsFinished())
            it = m_animations.Erase(it);
        else
            ++it;
    }
    RefreshHarvesterMaterial();
    RefreshBuildingMaterial();
    RefreshWalker();
    if (m_harvesterShown && m_harvesterIdle && CanRunHarvesterIdle())
        m_harvesterIdle->Update();
    if (m_walkerShown && m_walkerAnimation)
        m_walkerAnimation->Update();

    // The collapse destroys the objects; nothing below touches them after.
    if (CollisionObject* walker = m_objects[2].Get())
    {
        // The walker object is movable only on the current player's own tile while it has active
        // soldiers; the group is set only when it changes.
        const bool movable = IsOwnedByCurrentPlayer() && m_tile->GetActiveSoldiers() > 0;
        const StringId group = movable ? kWalkerGroup : kImmovableWalkerGroup;
        if (walker->GetGroupName() != group)
            walker->SetGroup(group);
        if (m_walkerShown)
        {
            if (const TransformNode* node = Find(kWalkerRoot))
            {
                const Vector3 p = WorldTranslation(node);
                walker->SetPosition(p.x, p.y, p.z);
            }
        }
    }
    const Vector3 location = WorldTranslation(m_location);
    // The topping and pillar objects follow the location node every frame.
    for (uint32_t kind : {0u, 1u})
    {
        if (m_objects[kind])
            m_objects[kind]->SetPosition(location.x, location.y, location.z);
    }
    // The cannon and barrack object moves only while a cannon is shown, tracking the combined
    // model's root.
    if (m_cannonShown && m_objects[3])
    {
        if (const TransformNode* node = Find(kCannonBarrackRoot))
        {
            const Vector3 p = WorldTranslation(node);
            m_objects[3]->SetPosition(p.x, p.y, p.z);
        }
    }
}
