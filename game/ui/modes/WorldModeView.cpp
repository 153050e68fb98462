/*
 * Adapts the modes' ModeView calls to whatever world view the game context holds at that moment.
 * Each call fetches the world view afresh and does or reports nothing when there is none.
 */
#include "game/ui/modes/WorldModeView.h"

#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"

// This lets pick results pass through unchanged: a tile part number from the world view means the
// same to the modes, and the nothing value is equal on both sides.
static_assert(WorldView::kPickNone == kPickNothing && kPickTile == 0,
              "the world view's pick numbers the tile parts as the modes do");

int32_t WorldModeView::PickAtScreenPoint(float x, float y, TilePosition& tile)
{
    WorldView* view = m_context.GetWorldView();
    if (view == nullptr)
        return kPickNothing;
    // Only hits in the topping collision group count as picks, and tile receives the position of
    // the tile hit.
    return view->PickTileAtScreenPoint(x, y, StringId("ToppingCollisionGroup"), tile);
}

void WorldModeView::UpdateCameraControl(uint32_t mask)
{
    WorldView* view = m_context.GetWorldView();
    if (view != nullptr)
        view->UpdateCameraControl(mask);
}

bool WorldModeView::IsFpsVisible() const
{
    const WorldView* view = m_context.GetWorldView();
    return view != nullptr && view->IsFpsVisible();
}

void WorldModeView::SetFpsVisible(bool visible)
{
    if (WorldView* view = m_context.GetWorldView())
        view->SetFpsVisible(visible);
}

void WorldModeView::ExplodeBirdsAtCursor()
{
    WorldView* view = m_context.GetWorldView();
    if (view != nullptr)
        view->HitBirdsAtCursor();
}

void WorldModeView::ShowBuildHighlight(const Tile& tile, int32_t modeId)
{
    WorldView* view = m_context.GetWorldView();
    // A negative mode id shows no highlight, since the world view takes an unsigned kind.
    if (view != nullptr && modeId >= 0)
        view->ShowBuildHighlight(tile, static_cast<uint32_t>(modeId));
}

void WorldModeView::ClearHighlights(const Tile& tile)
{
    WorldView* view = m_context.GetWorldView();
    if (view != nullptr)
        view->ClearTileHighlight(tile);
}

void WorldModeView::SetHighlightLock(const Tile& tile, bool locked)
{
    WorldView* view = m_context.GetWorldView();
    if (view != nullptr)
        view->SetHighlightLock(tile, locked);
}
