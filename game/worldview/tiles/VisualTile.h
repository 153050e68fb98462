#pragma once

#include "Core/HashMap.h"
#include "Core/List.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Quaternion.h"
#include "Math/Vector3.h"
#include "game/match/play/TileVisual.h"
#include "game/worldview/TileCollisionTag.h"
#include "game/worldview/Vegetation.h"
#include "game/worldview/flight/FallingLeaves.h"

#include <cstdint>

class AnimationPlayer;
class CollisionObject;
class GameContext;
class MatchFacade;
class PhysicsWorld;
class ResourceGroup;
class SceneNode;
class Tile;
class TransformNode;
class ViewRandom;
class VisualTileWorld;

// A tree on the tile's vegetation and the world view's leaves timer for it.
struct TreeRecord
{
    TransformNode* node = nullptr;
    LeafTree leaves;
};

// Everything a visual tile is built over; all of it outlives the tile.
struct VisualTileSetup
{
    GameContext* context = nullptr;
    Tile* tile = nullptr;
    TransformNode* location = nullptr; // "TN_TileLocation_{column}_{row}" under the tile container
    const ResourceGroup* group = nullptr;
    const Vegetation* vegetation = nullptr; // may be null: no vegetation
    uint32_t theme = 0;
    PhysicsWorld* physics = nullptr;
    VisualTileWorld* world = nullptr;
    ViewRandom* random = nullptr; // the world view's own sequence
};

// The 3D presentation of one present board tile: its model (the owner's or
// the neutral one, intact, cracked or broken), buildings and soldiers with
// their day, night and inactive materials, the 43 highlight overlays, the
// tile animations, the vegetation of neutral tiles and the four collision
// objects through which the cursor picks it. Everything hangs below the
// tile's location node, which the world view owns.
class VisualTile final : public TileVisual
{
public:
    // Model kinds of AddModel.
    enum ModelKind : uint32_t
    {
        kIntactTile = 0,
        kCrackedTile = 1,
        kCannon = 2,
        kBarrack = 3,
        kCannonBarrack = 4,
        kHarvester = 5,
        kWalker = 6,
    };

    // Builds the overlays and the collision objects (the tile model comes
    // with the first Rebuild). Null, with the name of the shape in missing,
    // when the content lacks one of the four collision shapes.
    static SharedPtr<VisualTile> Create(const VisualTileSetup& setup, String& missing);
    ~VisualTile() override;
    VisualTile(const VisualTile&) = delete;
    VisualTile& operator=(const VisualTile&) = delete;

    // The tile model anew from the tile's owner, state and layers.
    void Rebuild();
    // Height, layer material, buildings, soldiers, materials and animation
    // bindings from the tile's state.
    void RefreshAll();
    // Animations, materials and collision objects, once a frame.
    void Update() override;

    // The location node's y = (layers + lift) x 6.
    void SetHeight(uint32_t layers, float lift);
    // The rotation in sixths of a turn, 0 to 5.
    int GetRotationSector() const;
    float GetRotation() const { return m_rotation; }
    void ApplyLayerTexture();
    // Clones the owner's model of the kind under parent.
    TransformNode* AddModel(SceneNode* parent, ModelKind kind);

    // The owner's faction prefix, or "neutral".
    const char* GetFactionPrefix() const;
    StringId GetTileModelNodeId() const;
    // The owner's faction, -1 for a tile without owner.
    int32_t GetOwnerFaction() const;
    const char* GetBuildingKindName() const;

    TransformNode* GetTileNode() const;
    TransformNode* GetCannonBarrackNode() const;
    TransformNode* GetHarvesterNode() const;
    TransformNode* GetWalkerNode() const;
    TransformNode* GetBuildingNode() const;
    TransformNode* GetShellSpawnBegin() const;
    TransformNode* GetShellSpawnEnd() const;
    TransformNode* GetLocationNode() const { return m_location; }
    // World position of "tile_ANIM", else of the location node.
    Vector3 GetAnchorPosition() const;
    // The hexagon's flat box around "TN_Tile".
    Aabb GetBounds() const;

    Tile& GetTile() const { return *m_tile; }
    bool IsHarvesterShown() const { return m_harvesterShown; }
    bool IsCannonShown() const { return m_cannonShown; }
    bool IsBarrackShown() const { return m_barrackShown; }
    bool IsWalkerShown() const { return m_walkerShown; }

    // Night looks, switched by the world view at dusk and dawn.
    void SetHarvesterNight(bool night) { m_harvesterNight = night ? 1 : 0; }
    bool IsHarvesterNight() const { return m_harvesterNight != 0; }
    void SetBuildingNight(bool night) { m_buildingNight = night ? 1 : 0; }
    bool IsBuildingNight() const { return m_buildingNight != 0; }
    void SetWalkerNight(bool night) { m_walkerNight = night ? 1 : 0; }
    bool IsWalkerNight() const { return m_walkerNight != 0; }

    // Selection hooks of the actions; nothing to show.
    void OnSelectionChanged(uint32_t) {}
    void OnSelectionCleared() {}

    // The collision object of a tag kind (0 topping, 1 pillar, 2 walker,
    // 3 building); null once the collapse destroyed it.
    CollisionObject* GetCollisionObject(uint32_t kind) const;

    // Highlights.
    void SetHighlight(uint32_t state, bool visible);
    bool IsHighlightVisible(uint32_t state) const;
    void ShowOnlyHighlight(int32_t state);
    void ClearHighlights();
    void SetHighlightsEnabled(bool enabled);
    bool AreHighlightsEnabled() const { return m_highlightsEnabled; }
    void ShowBuildHighlight(uint32_t item);
    void RefreshBuildHighlight();
    void LockBuildHighlight();
    bool IsBuildHighlightLocked() const { return m_highlightLock == 1; }
    void ShowBuildMenuHighlight(uint32_t item, bool available);
    void ShowOutOfRange();
    void ShowCannonRange(const Tile& source);
    void ShowHarvesterRange(const Tile& source);
    void ShowSelfDestructDamage() override;
    void ShowCannonRangeUnavailable() override;
    void ShowCannonBuildRange(const Tile& target) override { ShowCannonRange(target); }
    void ShowHarvesterBuildRange(const Tile& target) override { ShowHarvesterRange(target); }
    void ShowShellDamage() override { ShowSelfDestructDamage(); }

    // Tile animations (TileAnimationTable types).
    SharedPtr<AnimationPlayer> PlayAnimation(uint32_t type);
    // A player of the animation of the type bound to its node, not started;
    // null for a type the table lacks.
    SharedPtr<AnimationPlayer> MakeAnimation(uint32_t type);
    bool HasNoAnimationOf(uint32_t type) const;
    float GetAnimationLength(uint32_t type) const;
    float GetAnimationTime(uint32_t type) const;
    void RemoveAnimation(uint32_t type);
    // The tile shows the first pose of the animation of the type, which no
    // longer runs; one that ended already is put back to that pose too.
    void RewindAnimation(uint32_t type);
    void RebindAnimations();
    // The broken model, its effects and the pair of collapse animations;
    // the tile can no longer be picked.
    void StartCollapse(uint32_t first, uint32_t second);

    // Buildings and soldiers.
    void ShowHarvester();
    void ShowCannon();
    void ShowBarrack();
    void ShowCannonBarrack();
    void ShowWalker();
    void HideWalker();
    void UpdateWalkerModel();
    void RefreshHarvesterMaterial();
    void RefreshBuildingMaterial();
    void RefreshWalker();
    void SetTurretRotation(const Quaternion& rotation);
    void SetBarrelRotation(const Quaternion& rotation);
    // Whether the harvester idle animation advances this frame.
    bool CanRunHarvesterIdle() const;
    const AnimationPlayer* GetHarvesterIdleAnimation() const { return m_harvesterIdle.Get(); }
    const AnimationPlayer* GetWalkerAnimation() const { return m_walkerAnimation.Get(); }

    // Tile effects, each a self-removing particle node.
    void PlayTakeoverEffect(uint32_t faction);
    void PlayCannonHitEffect(uint32_t faction);
    void PlayTileDropEffect(uint32_t faction);
    void PlayPowerHarvestDropEffect(uint32_t faction);
    void PlayBrokenDropEffect(uint32_t faction);
    void PlayCannonFireEffect(uint32_t faction);
    void PlayBuildBarrackEffect(uint32_t faction);
    void PlayBuildCannonEffect(uint32_t faction);
    void PlayBuildHarvesterEffect(uint32_t faction);
    void PlayBuildWalkerEffect(uint32_t faction);
    void PlayTaxiPickupEffect(uint32_t faction);
    void PlayTaxiDropoffEffect(uint32_t faction);

    // Vegetation of neutral tiles.
    void PlaceAllVegetation();
    void PlaceVegetation(StringId locator);
    int GetTreeCount() const { return static_cast<int>(m_trees.Size()); }
    TreeRecord& GetTree(int index) { return m_trees[static_cast<size_t>(index)]; }
    void PlayLeavesEffect(int index);
    const HashMap<StringId, Vector<VegetationSpawn>>& GetVegetationChoice() const { return m_vegetation; }

private:
    struct RunningAnimation
    {
        uint32_t type;
        SharedPtr<AnimationPlayer> player;
    };

    explicit VisualTile(const VisualTileSetup& setup);
    bool CreateCollisionObjects(String& missing);

    MatchFacade* GetMatch() const;
    Quaternion RotationQuaternion() const;
    TransformNode* Find(StringId name) const;
    TransformNode* NewTileRoot();
    // Brings the world places of the location's nodes up to date.
    void PlaceNodes();
    void PruneEmptyNodes();
    void AddBuildingObject();
    void ReplaceAnimation(OwnerPtr<AnimationPlayer>& slot, SceneNode* node, const String& clip);
    void PlayEffect(SceneNode* parent, const char* pattern, uint32_t faction, const char* name);
    void ApplyPartMaterial(SceneNode* node, const String& material);
    bool IsOwnedByCurrentPlayer() const;

    GameContext* m_context;
    Tile* m_tile;
    TransformNode* m_location;
    const ResourceGroup* m_group;
    VisualTileWorld* m_world;
    ViewRandom* m_random;
    bool m_harvesterShown = false;
    bool m_cannonShown = false;
    bool m_barrackShown = false;
    bool m_walkerShown = false;
    List<RunningAnimation> m_animations;
    HashMap<StringId, Vector<VegetationSpawn>> m_vegetation;
    Vector<StringId> m_vegetationKeys; // the choice's keys in table order
    float m_rotation = 0.0f;
    int m_harvesterNight = 0;
    int m_buildingNight = 0;
    int m_walkerNight = 0;
    int m_appliedHarvesterNight = 0;
    int m_appliedBuildingNight = 0;
    int m_appliedWalkerNight = 0;
    int m_appliedHarvesterVariant = 1;
    int m_appliedCannonVariant = 1;
    int m_appliedBarrackVariant = 1;
    int m_appliedWalkerVariant = 1;
    OwnerPtr<AnimationPlayer> m_harvesterIdle;
    OwnerPtr<AnimationPlayer> m_walkerAnimation;
    uint32_t m_theme;
    Vector<TreeRecord> m_trees;
    OwnerPtr<CollisionObject> m_objects[4]; // topping, pillar, walker, building
    OwnerPtr<TileCollisionTag> m_tags[4];
    PhysicsWorld* m_physics;
    int m_highlightLock = 1;
    bool m_highlightsEnabled = true;
};
