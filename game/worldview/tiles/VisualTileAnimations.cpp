// The tile's animations: started by type, kept in start order so that the
// actions can time their effects by them, carried over to a rebuilt model,
// and the collapse into the broken model.

#include "Collision/CollisionObject.h"
#include "Scene/Scene.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/worldview/tiles/TileAnimationTable.h"
#include "game/worldview/tiles/VisualSceneInstance.h"
#include "game/worldview/tiles/VisualTile.h"
#include "game/worldview/tiles/VisualTileWorld.h"

namespace
{
const StringId kHarvesterAttachment("harvester_TRANSFORM");
const StringId kWalkerAttachment("walker_TRANSFORM");
} // namespace

// Returns null for a type at or past kTypeCount. Harvester-bound types drive "harvester_TRANSFORM"
// and all others drive the tile node. The clip name joins the type with the current faction
// prefix, so an owner change yields another clip. The row's loop flag decides looping. The player
// is neither started nor listed in m_animations.
SharedPtr<AnimationPlayer> VisualTile::MakeAnimation(uint32_t type)
{
    if (type >= TileAnimationTable::kTypeCount)
        return SharedPtr<AnimationPlayer>();
    const TileAnimationTable::TileAnimation& row = TileAnimationTable::Get(type);
    SceneNode* node = TileAnimationTable::PlaysOnHarvester(type) ? Find(kHarvesterAttachment) : GetTileNode();
    const String clip = TileAnimationTable::ClipName(type, GetFactionPrefix());
    return SharedPtr<AnimationPlayer>(
        new AnimationPlayer(*m_context, node, StringId(clip.CStr()), 1.0f, 1.0f, row.loop));
}

SharedPtr<AnimationPlayer> VisualTile::PlayAnimation(uint32_t type)
{
    SharedPtr<AnimationPlayer> player = MakeAnimation(type);
    if (!player)
        return player;
    // The entry is listed before Play, so m_animations keeps start order; the length and time
    // lookups below rely on that order.
    m_animations.PushBack({type, player});
    player->Play();
    return player;
}

// Only the oldest entry of the type is rewound and dropped. The loop returns right after Erase
// because the iterator is no longer valid.
void VisualTile::RewindAnimation(uint32_t type)
{
    for (auto it = m_animations.begin(); it != m_animations.end(); ++it)
    {
        if (it->type == type)
        {
            it->player->Rewind();
            m_animations.Erase(it);
            return;
        }
    }
    // An animation that has ended left its last pose on the nodes: a fresh
    // player of the same clip puts the first one back.
    if (const SharedPtr<AnimationPlayer> player = MakeAnimation(type))
        player->Rewind();
}

// True on an empty list. Ended players that stay listed still count as present.
bool VisualTile::HasNoAnimationOf(uint32_t type) const
{
    for (const RunningAnimation& entry : m_animations)
    {
        if (entry.type == type)
            return false;
    }
    return true;
}

// The last matching entry wins, which is the newest one started. For example, two entries of one
// type with lengths 2.0 then 1.5 give 1.5. Returns 0 when the type is absent.
float VisualTile::GetAnimationLength(uint32_t type) const
{
    float length = 0.0f;
    for (const RunningAnimation& entry : m_animations)
    {
        if (entry.type == type)
            length = entry.player->GetLength();
    }
    return length;
}

// Same rule as the length: the newest matching entry's time, else 0.
float VisualTile::GetAnimationTime(uint32_t type) const
{
    float time = 0.0f;
    for (const RunningAnimation& entry : m_animations)
    {
        if (entry.type == type)
            time = entry.player->GetTime();
    }
    return time;
}

// Drops only the oldest entry of the type and does not rewind it, so its current pose stays on the
// nodes.
void VisualTile::RemoveAnimation(uint32_t type)
{
    for (auto it = m_animations.begin(); it != m_animations.end(); ++it)
    {
        if (it->type == type)
        {
            m_animations.Erase(it);
            return;
        }
    }
}

// Needed after the model's nodes were replaced: each listed player moves to the node its type
// drives. The idle and walker players move only while their model is shown.
void VisualTile::RebindAnimations()
{
    SceneNode* harvester = Find(kHarvesterAttachment);
    SceneNode* tile = GetTileNode();
    for (RunningAnimation& entry : m_animations)
        entry.player->Rebind(TileAnimationTable::PlaysOnHarvester(entry.type) ? harvester : tile);
    if (m_harvesterShown && m_harvesterIdle)
        m_harvesterIdle->Rebind(harvester);
    if (m_walkerShown && m_walkerAnimation)
        m_walkerAnimation->Rebind(Find(kWalkerAttachment));
}

// Replaces the whole model under a new root with the faction's broken scene and reapplies the
// tile's rotation. RefreshAll then puts buildings, soldiers and materials on the new nodes.
void VisualTile::StartCollapse(uint32_t first, uint32_t second)
{
    TransformNode* root = NewTileRoot();
    // Neutral tiles also get their vegetation placed again on the broken model.
    const bool neutral = GetOwnerFaction() < 0;
    const String scope = ConcatString(GetFactionPrefix(), String("_tile_broken"));
    InstantiateVisualSceneNode(m_group, root, StringId(scope.CStr()), StringId("tile_TRANSFORM"));
    if (TransformNode* rotate = FindNodeByName(root, StringId("tile_ROTATE")))
        rotate->SetRotation(RotationQuaternion());
    RefreshAll();
    if (neutral)
    {
        PlaceAllVegetation();
        PruneEmptyNodes();
        if (Scene* scene = m_location->GetScene())
            scene->Update();
    }
    const SharedPtr<ParticleSystemManager> particles = m_world->GetParticles();
    const char* const locators[] = {"particle_SPAWN01", "particle_SPAWN02", "particle_SPAWN03",
                                    "particle_SPAWN04"};
    const char* const names[] = {"tile_collapse_01", "tile_collapse_02", "tile_collapse_03",
                                 "tile_collapse_04"};
    const StringId effect("Tile_Collapse");
    // Each of the four locators found under the new tile node gets its own collapse effect. A
    // locator the broken model lacks is skipped.
    for (int i = 0; i < 4; ++i)
    {
        if (TransformNode* locator = FindNodeByName(GetTileNode(), StringId(locators[i])))
            locator->CreateChildWithInstance(m_group, {effect, effect}, StringId(names[i]), particles);
    }
    // Started after the broken model exists, so MakeAnimation binds them to its nodes. First is
    // listed before second.
    PlayAnimation(first);
    PlayAnimation(second);
    // Out of the world and gone: the collapsing tile is no longer picked,
    // and nothing afterwards touches the objects.
    for (OwnerPtr<CollisionObject>& object : m_objects)
        object.Reset();
}
