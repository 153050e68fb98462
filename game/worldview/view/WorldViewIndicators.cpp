// The world view's move arrow and the players' focus indicators, made under
// the tile container when the level is set up.

#include "game/worldview/view/WorldViewImpl.h"

#include "Scene/ModelNode.h"
#include "Scene/TransformNode.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/worldview/camera/ArrowMesh.h"
#include "game/worldview/tiles/VisualSceneInstance.h"

// Builds the arrow under the tile container, passing the one normal-colour material for both of
// its material arguments. It then makes a focus indicator for each player the match has. Nothing
// is built while there is no tile container. Without a match the arrow still exists, but no
// indicator is made. A player index whose GetPlayer returns null leaves its indicator slot
// untouched.
void WorldViewImpl::CreateArrowAndIndicators()
{
    if (m_tileContainer == nullptr)
        return;
    const MaterialResource material = m_app.GetArrowMaterial(kArrowColourNormal);
    m_arrowModel = CreateArrowModel(m_tileContainer, m_app.GetArrowGeometry(), material, material);
    const MatchFacade* match = m_context.GetMatch();
    if (match == nullptr)
        return;
    // Both bounds are checked, so players past kMaxIndicators get no indicator and m_indicators is
    // never indexed past its size.
    for (uint32_t index = 0; index < kMaxIndicators && index < match->GetPlayerCount(); ++index)
    {
        if (const Player* player = match->GetPlayer(index))
            m_indicators[index] = OwnerPtr<PlayerFocusIndicator>(
                new PlayerFocusIndicator(m_indicatorHost, *player, m_tileContainer));
    }
}

void WorldViewImpl::IndicatorHost::InstantiateVisualSceneNode(TransformNode* parent, const String& name)
{
    // The one StringId is passed as both identifiers of the instantiated node.
    const StringId id(name);
    ::InstantiateVisualSceneNode(m_view.m_context.GetResourceGroup(), parent, id, id);
}

MaterialResource WorldViewImpl::IndicatorHost::GetArrowMaterial(uint32_t colour)
{
    return m_view.m_app.GetArrowMaterial(colour);
}

TransformNode* WorldViewImpl::IndicatorHost::GetTileNode(const Tile& tile)
{
    // The location node stands in while the visual has no tile node.
    if (const VisualTile* visual = m_view.GetVisualTile(tile.GetPosition()))
    {
        // A visual whose tile node is null falls through to the location node, just as a missing
        // visual does.
        if (TransformNode* node = visual->GetTileNode())
            return node;
    }
    return m_view.GetTileLocation(tile.GetPosition());
}
