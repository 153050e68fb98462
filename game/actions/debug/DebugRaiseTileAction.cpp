/*
 * Raises a tile by one layer over an animation. Start fixes the target height once; Update then
 * finds the tile again by index each frame, so a tile that has vanished ends the action with no
 * change.
 */
#include "game/actions/debug/DebugRaiseTileAction.h"

#include "Math/MathFunctions.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

namespace
{
Tile* FindTile(GameContext& context, uint32_t index)
{
    const MapGrid* grid = context.GetMatch()->GetMapGrid();
    return grid != nullptr ? grid->TileByIndex(index) : nullptr;
}
} // namespace

void DebugRaiseTileAction::Start()
{
    if (!TryAcquireExclusive())
        return;
    const Tile* tile = FindTile(*GetContext(), m_tile);
    if (tile == nullptr)
    {
        Finish();
        return;
    }
    // Fixed here, so the tile's layer count stays untouched until the animation ends.
    m_targetLayers = tile->GetLayers() + 1;
    m_timer.SetRunning(true);
    SetStarted(true);
}

void DebugRaiseTileAction::Update()
{
    GameContext& context = *GetContext();
    Tile* tile = FindTile(context, m_tile);
    if (tile == nullptr)
    {
        Finish();
        return;
    }
    m_timer.Update();
    const float elapsed = m_timer.GetElapsed();
    // The offset runs from -1 to 0; for example, 0.1 s gives 0.25 - 1 = -0.75, and 0.4 s or later
    // gives 0.
    const float lift = Clamp(elapsed / kSeconds, 0.0f, 1.0f) - 1.0f;
    WorldView& view = GetWorldViewOf(context);
    view.SetTileHeight(*tile, m_targetLayers, lift);
    const MatchFacade& match = *context.GetMatch();
    for (uint32_t index = 0; index < match.GetPlayerCount(); ++index)
    {
        const Player* player = match.GetPlayer(index);
        if (player != nullptr && player->GetFocusTile() == tile)
            view.PlaceFocusIndicator(index, m_targetLayers, lift);
    }
    // Strictly after 0.4 s; by then the last frame has drawn the tile with offset 0.
    if (elapsed > kSeconds)
    {
        tile->SetLayers(m_targetLayers);
        view.RebuildTile(*tile);
        Finish();
    }
}
