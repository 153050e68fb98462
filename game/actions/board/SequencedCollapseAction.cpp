/*
 * Collapses one tile as a link of a chain: Start checks the tile, locks off its highlight and
 * marks it collapsing, and Update waits m_delay before breaking it. CollapseTile returns the
 * animation length and fills m_chained with the links it starts. The action completes once every
 * chained link is completed or gone, and finishes, removing the tile's visual, once its own
 * animation has ended and every link is gone.
 */
#include "game/actions/board/SequencedCollapseAction.h"

#include "Core/StringId.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/MatchFacade.h"

SequencedCollapseAction::SequencedCollapseAction(ActionServices& services, uint32_t tile, bool chain,
                                                 float delay)
    : BoardAction(services), m_tile(tile), m_chain(chain), m_delay(delay)
{
}

void SequencedCollapseAction::Start()
{
    if (!BeginStart())
        return;
    Tile* tile = TileAt(m_tile);
    // A tile a chain reaches shows no highlight from now on.
    if (tile != nullptr)
        View().SetHighlightLock(*tile, false);
    // A missing, indestructible or no longer present tile only refreshes the income preview and
    // finishes at once.
    if (tile == nullptr || !tile->IsDestructible() || tile->GetState() != kTileStatePresent)
    {
        Match().UpdateIncomePreview();
        if (m_chain)
            View().FadeOutCameraShake(0.3f);
        Finish();
        return;
    }
    tile->MarkCollapsing();
    m_timer.SetRunning(true);
    View().ClearTileHighlight(*tile);
    SetStarted(true);
}

void SequencedCollapseAction::Update()
{
    m_timer.Update();
    Tile& tile = *TileAt(m_tile);
    WorldView& view = View();
    if (!m_collapsed)
    {
        if (m_timer.GetElapsed() < m_delay)
            return;
        if (m_chain)
        {
            // Each link restarts a shake that then dies away.
            view.StartCameraShake(StringId("camshake_sequenced_collapse"), true, 1.0f);
            view.FadeOutCameraShake(TileProperties::GetSequencedCamerashakeFadeoutDuration());
        }
        else
        {
            ShakeCamera("camshake_collapse");
        }
        const uint32_t current = Match().GetCurrentPlayer();
        // Only a collapse of another owner's tile, on a local current player's turn, sets the
        // indicator.
        if (tile.IsOwned() && static_cast<uint32_t>(tile.GetOwner()) != current && IsCurrentPlayerLocal())
            view.SetHudIndicator(1, 2);
        ReportCollapse(tile);
        m_animationLength = CollapseTile(tile, m_chain, true, m_chained);
        m_collapsed = true;
        // From here on the timer measures the collapse animation.
        m_timer.SetElapsed(0.0f);
        return;
    }
    if (!IsCompleted() && AllCompletedOrGone(m_chained))
        Complete();
    if (m_timer.GetElapsed() >= m_animationLength && AllGone(m_chained))
    {
        view.RemoveVisualTile(tile);
        Match().UpdateIncomePreview();
        if (m_chain)
            view.FadeOutCameraShake(0.3f);
        Finish();
    }
}
