/*
 * Collapses a tile that lost its last layer under a drop, working through three phases in Step.
 * Phase 0 waits for the faction's drop to land, phase 1 waits m_delay and then breaks the tile,
 * and phase 2 completes at once and finishes after the animation, once every collapse it chained
 * is gone. A top-level action then checks each player for elimination.
 */
#include "game/actions/board/TileCollapseAction.h"

#include "game/actions/board/BoardSteps.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

TileCollapseAction::TileCollapseAction(ActionServices& services, uint32_t tile, int32_t faction, bool chain,
                                       float delay)
    : BoardAction(services), m_tile(tile), m_faction(faction), m_chain(chain), m_delay(delay)
{
}

void TileCollapseAction::Start()
{
    if (!BeginStart())
        return;
    Tile* tile = TileAt(m_tile);
    if (tile == nullptr || !tile->IsDestructible() || tile->GetState() != kTileStatePresent)
    {
        // Reached twice by a chain, or standing fast: it collapses once.
        Match().UpdateIncomePreview();
        Finish();
        return;
    }
    ReportCollapse(*tile);
    tile->MarkCollapsing();
    m_timer.SetRunning(true);
    SetStarted(true);
}

void TileCollapseAction::Update()
{
    Step();
    // UpdateChainRumble runs each frame, after the phase step.
    UpdateChainRumble();
}

void TileCollapseAction::Step()
{
    m_timer.Update();
    Tile& tile = *TileAt(m_tile);
    // Each phase change resets the timer, so every wait is timed from the end of the one before.
    if (m_phase == 0 && m_timer.GetElapsed() >= DropImpactTime(m_faction))
    {
        m_phase = 1;
        m_timer.SetElapsed(0.0f);
    }
    else if (m_phase == 1 && m_timer.GetElapsed() >= m_delay)
    {
        m_animationLength = CollapseTile(tile, m_chain, false, m_chained);
        // Only a collapse without a chain shakes the camera here.
        if (!m_chain)
            ShakeCamera("camshake_collapse");
        m_phase = 2;
        m_timer.SetElapsed(0.0f);
    }
    else if (m_phase == 2)
    {
        if (!IsCompleted())
            Complete();
        if (m_timer.GetElapsed() >= m_animationLength && AllGone(m_chained))
        {
            View().RemoveVisualTile(tile);
            // Under a parent action, the elimination check is left out here.
            if (!HasParent())
            {
                MatchFacade& match = Match();
                for (SharedPtr<Player>* player = match.PlayersBegin(); player != match.PlayersEnd(); ++player)
                    if (*player)
                        CheckPlayerElimination(*GetContext(), **player, this);
            }
            Match().UpdateIncomePreview();
            Finish();
        }
    }
}
