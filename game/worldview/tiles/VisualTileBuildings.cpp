// What stands on a tile: the harvester, cannon, barrack and soldier models,
// their day, night and inactive materials and idle animations, the cannon's
// aim and the walker and building collision objects.

#include "Collision/CollisionObject.h"
#include "Collision/PhysicsWorld.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Scene/ModelNode.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/board/Tile.h"
#include "game/worldview/ViewRandom.h"
#include "game/worldview/tiles/TileAnimationTable.h"
#include "game/worldview/tiles/TileMaterialNames.h"
#include "game/worldview/tiles/VisualTile.h"
#include "game/worldview/tiles/VisualTileWorld.h"

namespace
{
const StringId kHarvesterAttachment("harvester_TRANSFORM");
const StringId kBuildingAttachment("cannonbarrack_TRANSFORM");
const StringId kWalkerAttachment("walker_TRANSFORM");
// Root nodes created under the attachments. Replacing or hiding a model deletes them by name.
const StringId kHarvesterRoot("TN_Harvester");
const StringId kBuildingRoot("TN_CannonBarrack");
const StringId kWalkerRoot("TN_Walker");
// The resource scope GetMaterial searches for part materials.
const StringId kMaterialScope("materials");

// Walks the whole subtree and sets the handle on every submesh of every model node. Other node
// kinds are only descended into.
void ApplyMaterialToSubtree(SceneNode* node, const MaterialResource& material)
{
    if (node->GetKind() == SceneNodeKind::Model)
    {
        ModelNode* model = static_cast<ModelNode*>(node);
        for (SubMesh* const* s = model->SubMeshesBegin(); s != model->SubMeshesEnd(); ++s)
            (*s)->SetMaterial(material.GetHandle());
    }
    for (SceneNode* child : node->GetChildren())
        ApplyMaterialToSubtree(child, material);
}

// A null parent or a missing child is a no-op, so callers can pass Find's result directly.
void DeleteChild(SceneNode* parent, StringId name)
{
    if (parent == nullptr)
        return;
    if (SceneNode* child = parent->FindChild(name))
        child->RemoveFromParent();
}

String Joined(const char* prefix, const char* suffix)
{
    return ConcatString(prefix, String(suffix));
}

// The node an animation track of node id and property drives: the id itself
// for translation, combined with "Rotation" or "Scale" for the others.
StringId AnimatedRotationNodeId(StringId node)
{
    return HashCombine(node, StringId("Rotation"));
}
} // namespace

// Reset releases any previous player in the slot. The new looping player starts at a time drawn
// from the view's own random sequence between 0 and its length, then plays.
void VisualTile::ReplaceAnimation(OwnerPtr<AnimationPlayer>& slot, SceneNode* node, const String& clip)
{
    slot.Reset(new AnimationPlayer(*m_context, node, StringId(clip.CStr()), 1.0f, 1.0f, true));
    slot->SetTime(m_random->Float(0.0f, slot->GetLength()));
    slot->Play();
}

void VisualTile::ShowHarvester()
{
    TransformNode* attachment = Find(kHarvesterAttachment);
    if (attachment == nullptr)
        return;
    // The model goes under a fresh "TN_Harvester" child. Joining the emissive list lets the world
    // view switch its night look.
    AddModel(attachment->CreateChildOfKind(0, kHarvesterRoot), kHarvester);
    m_harvesterShown = true;
    m_world->AddToEmissiveList(EmissiveList::Harvester, this);
    ReplaceAnimation(m_harvesterIdle, attachment, Joined(GetFactionPrefix(), "_harvester_idle_anim"));
}

// Adds the building object only when physics exists, the object has not been destroyed by a
// collapse, and it is not already in the world. Repeated calls therefore add it once.
void VisualTile::AddBuildingObject()
{
    if (m_physics != nullptr && m_objects[3] && !m_objects[3]->IsInWorld())
        m_physics->AddObject(*m_objects[3]);
}

void VisualTile::ShowCannonBarrack()
{
    TransformNode* attachment = Find(kBuildingAttachment);
    if (attachment == nullptr)
        return;
    // Deleting the old root first keeps a single building model under the attachment. Afterwards
    // both flags are set, so later ShowCannon or ShowBarrack calls come back here.
    if (m_cannonShown || m_barrackShown)
        DeleteChild(attachment, kBuildingRoot);
    AddModel(attachment->CreateChildOfKind(0, kBuildingRoot), kCannonBarrack);
    AddBuildingObject();
    m_cannonShown = m_barrackShown = true;
    m_world->AddToEmissiveList(EmissiveList::Building, this);
}

void VisualTile::ShowCannon()
{
    // A cannon on a tile that already shows a barrack becomes the combined model instead.
    if (m_barrackShown)
    {
        ShowCannonBarrack();
        return;
    }
    TransformNode* attachment = Find(kBuildingAttachment);
    if (attachment == nullptr)
        return;
    DeleteChild(attachment, kBuildingRoot);
    AddModel(attachment->CreateChildOfKind(0, kBuildingRoot), kCannon);
    AddBuildingObject();
    m_cannonShown = true;
    m_world->AddToEmissiveList(EmissiveList::Building, this);
}

void VisualTile::ShowBarrack()
{
    // Mirrors ShowCannon: a barrack on a cannon tile becomes the combined model.
    if (m_cannonShown)
    {
        ShowCannonBarrack();
        return;
    }
    TransformNode* attachment = Find(kBuildingAttachment);
    if (attachment == nullptr)
        return;
    DeleteChild(attachment, kBuildingRoot);
    // A barrack alone is not picked through the building object.
    AddModel(attachment->CreateChildOfKind(0, kBuildingRoot), kBarrack);
    m_barrackShown = true;
    m_world->AddToEmissiveList(EmissiveList::Building, this);
}

void VisualTile::ShowWalker()
{
    TransformNode* attachment = Find(kWalkerAttachment);
    if (attachment == nullptr)
        return;
    auto* root = static_cast<TransformNode*>(attachment->CreateChildOfKind(0, kWalkerRoot));
    AddModel(root, kWalker);
    // The object enters the world before it is placed. UpdateSubtree computes the new root's world
    // matrix from the attachment's, so the translation read next is current rather than stale.
    if (CollisionObject* walker = m_objects[2].Get())
    {
        if (m_physics != nullptr && !walker->IsInWorld())
            m_physics->AddObject(*walker);
        root->UpdateSubtree(attachment->GetWorldMatrix());
        const Vector3 p = root->GetWorldMatrix().GetTranslation();
        walker->SetPosition(p.x, p.y, p.z);
    }
    m_walkerShown = true;
    m_world->AddToEmissiveList(EmissiveList::Walker, this);
}

void VisualTile::HideWalker()
{
    // Undoes ShowWalker: it removes the model, takes the object out of the world, drops the walker
    // animation and leaves the emissive list.
    DeleteChild(Find(kWalkerAttachment), kWalkerRoot);
    if (CollisionObject* walker = m_objects[2].Get())
    {
        if (m_physics != nullptr && walker->IsInWorld())
            m_physics->RemoveObject(*walker);
    }
    m_walkerShown = false;
    m_walkerAnimation.Reset();
    m_world->RemoveFromEmissiveList(EmissiveList::Walker, this);
}

void VisualTile::UpdateWalkerModel()
{
    // Only toggles when the shown state disagrees with whether any soldier is on the tile, so
    // repeated calls are cheap.
    const bool soldiers = m_tile->GetTotalSoldiers() > 0;
    if (soldiers && !m_walkerShown)
        ShowWalker();
    else if (!soldiers && m_walkerShown)
        HideWalker();
}

bool VisualTile::CanRunHarvesterIdle() const
{
    // The idle loop advances only while neither harvest animation is listed and the tile's
    // harvester exists and is active.
    return m_harvesterShown && HasNoAnimationOf(TileAnimationTable::kHarvest) &&
           HasNoAnimationOf(TileAnimationTable::kPowerHarvest) && m_tile->HasHarvester() &&
           m_tile->IsHarvesterActive();
}

void VisualTile::ApplyPartMaterial(SceneNode* node, const String& material)
{
    if (node == nullptr)
        return;
    // A material the group lacks leaves the subtree unchanged.
    const MaterialResource resource = GetMaterial(m_group, StringId(material.CStr()), kMaterialScope);
    if (resource.IsValid())
        ApplyMaterialToSubtree(node, resource);
}

void VisualTile::RefreshHarvesterMaterial()
{
    if (GetOwnerFaction() < 0 || !m_tile->HasHarvester())
        return;
    const bool active = m_tile->IsHarvesterActive();
    // Variant 2 is active and 1 is inactive. Applied values start at variant 1 with day, so an
    // inactive daytime harvester gets no material call until its state or night flag changes.
    const int variant = active ? 2 : 1;
    if (variant != m_appliedHarvesterVariant || m_harvesterNight != m_appliedHarvesterNight)
    {
        ApplyPartMaterial(
            Find(kHarvesterAttachment),
            TileMaterialNames::PartMaterial(GetFactionPrefix(), "harvester", active, m_harvesterNight));
    }
    // Applied values are recorded even when the attachment was missing, so no retry happens on the
    // next refresh.
    m_appliedHarvesterNight = m_harvesterNight;
    m_appliedHarvesterVariant = variant;
}

void VisualTile::RefreshBuildingMaterial()
{
    const bool cannon = m_tile->HasCannon();
    const bool barrack = m_tile->HasBarrack();
    if (GetOwnerFaction() < 0 || (!cannon && !barrack))
        return;
    const bool cannonActive = cannon && m_tile->IsCannonActive();
    const bool barrackActive = barrack && m_tile->IsBarrackActive();
    // Variant 0 marks an absent building. For example, an active cannon without a barrack gives
    // (2, 0), which differs from the initial (1, 1), so the cannon material is applied.
    const int cannonVariant = cannon ? (cannonActive ? 2 : 1) : 0;
    const int barrackVariant = barrack ? (barrackActive ? 2 : 1) : 0;
    if (cannonVariant != m_appliedCannonVariant || barrackVariant != m_appliedBarrackVariant ||
        m_buildingNight != m_appliedBuildingNight)
    {
        const char* prefix = GetFactionPrefix();
        const bool night = m_buildingNight != 0;
        // Both buildings together use the combined material; otherwise the material of the single
        // present building is used.
        const String material =
            cannon && barrack
                ? TileMaterialNames::CannonBarrackMaterial(prefix, cannonActive, barrackActive, night)
            : cannon ? TileMaterialNames::PartMaterial(prefix, "cannon", cannonActive, night)
                     : TileMaterialNames::PartMaterial(prefix, "barrack", barrackActive, night);
        ApplyPartMaterial(GetBuildingNode(), material);
    }
    m_appliedBuildingNight = m_buildingNight;
    m_appliedCannonVariant = cannonVariant;
    m_appliedBarrackVariant = barrackVariant;
}

void VisualTile::RefreshWalker()
{
    if (GetOwnerFaction() < 0 || !m_walkerShown)
        return;
    const bool active = m_tile->GetActiveSoldiers() > 0;
    const int variant = active ? 2 : 1;
    SceneNode* node = Find(kWalkerAttachment);
    // The material follows variant or night changes. The animation below is swapped only on a
    // variant change, between the active and idle clips.
    if (variant != m_appliedWalkerVariant || m_walkerNight != m_appliedWalkerNight)
        ApplyPartMaterial(
            node, TileMaterialNames::PartMaterial(GetFactionPrefix(), "walker", active, m_walkerNight));
    if (variant != m_appliedWalkerVariant && node != nullptr)
        ReplaceAnimation(m_walkerAnimation, node,
                         Joined(GetFactionPrefix(), active ? "_walker_active_anim" : "_walker_idle_anim"));
    m_appliedWalkerNight = m_walkerNight;
    m_appliedWalkerVariant = variant;
}

void VisualTile::SetTurretRotation(const Quaternion& rotation)
{
    // Prefers the node that the rotation tracks of this id drive, falling back to the node of the
    // plain name. When neither exists, nothing turns.
    const StringId name("turret_code_anim_MESH_ROTATE");
    TransformNode* node = Find(AnimatedRotationNodeId(name));
    if (node == nullptr)
        node = Find(name);
    if (node != nullptr)
        node->SetRotation(rotation);
}

void VisualTile::SetBarrelRotation(const Quaternion& rotation)
{
    const StringId name("barrel_code_anim_MESH_ROTATE");
    TransformNode* node = Find(AnimatedRotationNodeId(name));
    if (node == nullptr)
        node = Find(name);
    if (node != nullptr)
        node->SetRotation(rotation);
}
