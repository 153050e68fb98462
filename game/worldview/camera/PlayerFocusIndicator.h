#pragma once

#include "Core/String.h"
#include "Rendering/Materials/Material.h"

#include <cstdint>

class ModelNode;
class Player;
class Tile;
class TransformNode;

// The indicator models over a player's focused tile.
enum class IndicatorVariant : uint32_t
{
    Selection = 0,
    SelectionWithWalker = 1,
    SelectionWithCannonBarrack = 2,
    MoveWin = 3,
    MoveLose = 4,
    CannonTarget = 5,
    CannonRange = 6,
};
constexpr uint32_t kIndicatorVariantCount = 7;

// The arrow's two looks.
enum ArrowColour : uint32_t
{
    kArrowColourNormal = 0,
    kArrowColourRed = 1,
};

// What the indicators need of the world view and the application.
class FocusIndicatorHost
{
public:
    virtual ~FocusIndicatorHost() = default;

    // Clones the node `name` of the visual scene of the scope `name` under
    // parent.
    virtual void InstantiateVisualSceneNode(TransformNode* parent, const String& name) = 0;
    // The world view's one move arrow; null when the level has none.
    virtual ModelNode* GetArrowModel() = 0;
    // The application's arrow material of the colour; empty for other colours.
    virtual MaterialResource GetArrowMaterial(uint32_t colour) = 0;
    // The "TN_Tile" node of the tile's visual; null when it has none.
    virtual TransformNode* GetTileNode(const Tile& tile) = 0;
    // The tile container, the space the arrow is built in.
    virtual TransformNode* GetTileContainer() = 0;
};

// PlayerFocusIndicator: a node over the tile a player has focused, holding
// the seven indicator models (in their "waiting" look for a player not at
// this machine), all hidden at first; it also shows, colours and rebuilds the
// world view's single move arrow.
class PlayerFocusIndicator
{
public:
    // Height of one tile layer, and the lift that keeps the indicator off the tile.
    static constexpr float kLayerHeight = 6.0f;
    static constexpr float kHover = 0.1f;
    // The arrow's ends above the tiles' nodes, and its shaft segments.
    static constexpr float kArrowLift = 15.0f;

    // host and player must outlive the indicator; parent is the tile container.
    PlayerFocusIndicator(FocusIndicatorHost& host, const Player& player, TransformNode* parent);
    PlayerFocusIndicator(const PlayerFocusIndicator&) = delete;
    PlayerFocusIndicator& operator=(const PlayerFocusIndicator&) = delete;

    // Over the player's focused tile, which the player must have: lifted by
    // layers and lift times a layer's height.
    void PlaceOnTile(uint32_t layers, float lift);
    void SetVariantVisible(IndicatorVariant variant, bool visible);

    void SetArrowVisible(bool visible);
    // Rebuilds the arrow with its head over `to`; two tiles at one spot make
    // no arrow.
    void ShowArrow(const Tile& from, const Tile& to);
    // 0 normal, 1 red; any other colour leaves the arrow's sub-meshes without
    // a material.
    void SetArrowColour(uint32_t colour);

    // Told when the selection changes and when it ends; nothing to do.
    void OnSelectionChanged(const Tile*) {}
    void OnSelectionEnded() {}

    TransformNode* GetNode() const { return m_node; }

    // The variant's node name for a local or waiting player.
    static String VariantName(IndicatorVariant variant, bool local);

private:
    FocusIndicatorHost& m_host;
    const Player& m_player;
    TransformNode* m_node = nullptr;
};
