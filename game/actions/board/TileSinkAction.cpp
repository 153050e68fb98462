/*
 * Starts a tile's collapse and waits until it is over. Start reports the collapse, then either
 * finishes at once or marks the tile collapsing and collects the chained tiles and the animation
 * length from CollapseTile. Update finishes only when that length has passed and every chained
 * tile is gone.
 */
#include "game/actions/board/TileSinkAction.h"

#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/MatchFacade.h"

TileSinkAction::TileSinkAction(ActionServices& services, uint32_t tile, bool chain)
    : BoardAction(services), m_tile(tile), m_chain(chain)
{
}

void TileSinkAction::Start()
{
    if (!BeginStart())
        return;
    Tile* tile = TileAt(m_tile);
    if (tile != nullptr)
        ReportCollapse(*tile);
    // A tile that cannot sink still gets the collapse report above, but no animation; the income
    // preview and camera shake are settled as at a normal end.
    if (tile == nullptr || !tile->IsDestructible() || tile->GetState() != kTileStatePresent)
    {
        Match().UpdateIncomePreview();
        View().FadeOutCameraShake(0.3f);
        Finish();
        return;
    }
    View().SetHighlightLock(*tile, false);
    tile->MarkCollapsing();
    m_animationLength = CollapseTile(*tile, m_chain, false, m_chained);
    m_timer.SetRunning(true);
    SetStarted(true);
}

void TileSinkAction::Update()
{
    m_timer.Update();
    if (!IsCompleted())
        Complete();
    // Both conditions are needed: a chain can outlast the sinking tile's own animation.
    if (m_timer.GetElapsed() >= m_animationLength && AllGone(m_chained))
    {
        View().RemoveVisualTile(*TileAt(m_tile));
        Match().UpdateIncomePreview();
        View().FadeOutCameraShake(0.3f);
        Finish();
    }
    // Runs on every update, the finishing one included.
    UpdateChainRumble();
}
