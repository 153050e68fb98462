/*
 * Builds and drives the marker node over a player's focused tile and the world view's shared move
 * arrow. The constructor creates the node, clones every variant model into it through the host,
 * places it and hides everything. Later calls show single variants by name, move the node, or
 * rebuild and recolour the arrow's mesh. Variant names are derived from IsLocal on each call, so
 * cloning and lookup must see the same answer.
 */
#include "game/worldview/camera/PlayerFocusIndicator.h"

#include "Math/Vector3.h"
#include "Rendering/GeometryGroup.h"
#include "Scene/ModelNode.h"
#include "Scene/SubMesh.h"
#include "Scene/TransformNode.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/worldview/ArrowResources.h"
#include "game/worldview/camera/ArrowMesh.h"

namespace
{
// Indexed by the IndicatorVariant value, so this order must follow the enum, unlike kCloneOrder.
constexpr const char* kVariantNames[kIndicatorVariantCount] = {
    "tile_selection", "tile_selection_with_walker", "tile_selection_with_cannon_barrack", "unit_move_win",
    "unit_move_lose", "cannon_shot_goal",           "tile_selection_cannon_range",
};
// The order in which the models are cloned under the indicator.
constexpr IndicatorVariant kCloneOrder[kIndicatorVariantCount] = {
    IndicatorVariant::CannonTarget,
    IndicatorVariant::Selection,
    IndicatorVariant::SelectionWithWalker,
    IndicatorVariant::SelectionWithCannonBarrack,
    IndicatorVariant::MoveLose,
    IndicatorVariant::MoveWin,
    IndicatorVariant::CannonRange,
};
constexpr const char* kWaitingSuffix = "_waiting_mode";
constexpr float kColumnSpacing = 23.3f;
constexpr float kRowSpacing = 27.0f;
constexpr float kOddColumnShift = 13.5f;

// The tile's node position in the tile container's space, lifted for the arrow.
bool ArrowEnd(FocusIndicatorHost& host, const Tile& tile, Vector3& out)
{
    TransformNode* node = host.GetTileNode(tile);
    TransformNode* container = host.GetTileContainer();
    if (node == nullptr || container == nullptr)
        return false;
    // The tile node's world position is brought into the container's local space through the
    // container's inverse world matrix, then raised by kArrowLift along that space's y axis.
    out = container->GetWorldMatrix().Inverse().TransformPoint(node->GetWorldMatrix().GetTranslation()) +
          Vector3{0.0f, PlayerFocusIndicator::kArrowLift, 0.0f};
    return true;
}
} // namespace

String PlayerFocusIndicator::VariantName(IndicatorVariant variant, bool local)
{
    const uint32_t index = static_cast<uint32_t>(variant);
    // A value past the table gives an empty base; Selection for a waiting player becomes
    // "tile_selection_waiting_mode".
    String name(index < kIndicatorVariantCount ? kVariantNames[index] : "");
    if (!local)
        name.Append(kWaitingSuffix);
    return name;
}

PlayerFocusIndicator::PlayerFocusIndicator(FocusIndicatorHost& host, const Player& player,
                                           TransformNode* parent)
    : m_host(host), m_player(player)
{
    if (parent != nullptr)
    {
        // Without a parent, or if creation yields null, m_node stays null. Every later placement
        // and variant call then returns early, while the arrow calls still work through the host.
        m_node = static_cast<TransformNode*>(parent->CreateChildOfKind(
            static_cast<uint8_t>(SceneNodeKind::Transform), StringId("TN_PlayerFocussedTileIndicator")));
    }
    if (m_node != nullptr)
    {
        for (IndicatorVariant variant : kCloneOrder)
            m_host.InstantiateVisualSceneNode(m_node, VariantName(variant, m_player.IsLocal()));
    }
    if (m_player.HasFocusTile())
        PlaceOnTile(m_player.GetFocusTile()->GetLayers(), 0.0f);
    for (uint32_t variant = 0; variant < kIndicatorVariantCount; ++variant)
        SetVariantVisible(static_cast<IndicatorVariant>(variant), false);
    SetArrowVisible(false);
}

void PlayerFocusIndicator::PlaceOnTile(uint32_t layers, float lift)
{
    const Tile* tile = m_player.GetFocusTile();
    if (m_node == nullptr || tile == nullptr)
        return;
    const TilePosition at = tile->GetPosition();
    // Odd columns sit a further 13.5 along negative z: column 3, row 2 and one layer with no lift
    // give x 69.9, y 6.1 and z -54 - 13.5 = -67.5.
    const float x = static_cast<float>(at.column) * kColumnSpacing;
    const float y = (static_cast<float>(layers) + lift) * kLayerHeight + kHover;
    const float z =
        -(static_cast<float>(at.row) * kRowSpacing) - (at.column % 2 == 1 ? kOddColumnShift : 0.0f);
    m_node->SetTranslation(Vector3{x, y, z});
}

void PlayerFocusIndicator::SetVariantVisible(IndicatorVariant variant, bool visible)
{
    if (m_node == nullptr)
        return;
    const StringId name(VariantName(variant, m_player.IsLocal()).CStr());
    // Only the first child with the variant's name is searched. Within it, only the first model
    // node of that same name is shown or hidden.
    for (SceneNode* child : m_node->GetChildNodes())
    {
        if (child->GetName() != name)
            continue;
        for (SceneNode* model : child->GetModelNodes())
        {
            if (model->GetName() == name)
            {
                static_cast<ModelNode*>(model)->SetVisible(visible);
                return;
            }
        }
        return;
    }
}

void PlayerFocusIndicator::SetArrowVisible(bool visible)
{
    if (ModelNode* arrow = m_host.GetArrowModel())
        arrow->SetVisible(visible);
}

void PlayerFocusIndicator::ShowArrow(const Tile& from, const Tile& to)
{
    ModelNode* arrow = m_host.GetArrowModel();
    Geometry* geometry = arrow != nullptr ? arrow->GetGeometry() : nullptr;
    VertexData* vertices = geometry != nullptr ? geometry->GetVertexData() : nullptr;
    Vector3 a;
    Vector3 b;
    // Any missing piece leaves the arrow's current mesh unchanged.
    if (vertices == nullptr || !ArrowEnd(m_host, from, a) || !ArrowEnd(m_host, to, b))
        return;
    // The curve divides by the distance between the ends.
    const Vector3 chord = b - a;
    if (Dot(chord, chord) <= 0.0f)
        return;
    BuildArrowMesh(*vertices, a, b, kArrowSegments);
    // Without a geometry group the vertex data is rebuilt but not uploaded.
    if (geometry->GetGroup() != nullptr)
        geometry->GetGroup()->UploadVertices(*vertices);
}

void PlayerFocusIndicator::SetArrowColour(uint32_t colour)
{
    ModelNode* arrow = m_host.GetArrowModel();
    if (arrow == nullptr)
        return;
    const MaterialResource material = m_host.GetArrowMaterial(colour);
    for (SubMesh* const* it = arrow->SubMeshesBegin(); it != arrow->SubMeshesEnd(); ++it)
        (*it)->SetMaterial(material.GetHandle());
}
