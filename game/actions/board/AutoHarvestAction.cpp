/*
 * Plays one harvester's turn-start harvest. Start drops the harvester's own tile and records which
 * present, destructible neighbours it may also lower. Update queues those neighbours' drops on its
 * first call, starts the rumble when needed, and pays the current player once every drop has
 * completed. Claims go to an enclosing auto-harvest-all action when there is one, so harvests
 * under it do not lower the same tile twice; without one, the action keeps its own claims.
 * m_harvested holds the harvester tile first, then the claimed neighbours.
 */
#include "game/actions/board/AutoHarvestAction.h"

#include "Core/String.h"
#include "game/actions/board/AutoHarvestAllAction.h"
#include "game/actions/board/BoardSteps.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/services/ActionTileSounds.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/TileDropEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/MatchFacade.h"

bool AutoHarvestAction::Claim(uint32_t tile)
{
    // Looks for an auto-harvest-all action above this one in the sequencer; if one exists, the
    // first harvest to claim a tile there wins.
    const SharedPtr<SequencedAction> all = GetSequencer()->FindAncestorOfType(*this, kEventAutoHarvestAll);
    // The event type names the action's class.
    if (all)
        return static_cast<AutoHarvestAllAction&>(*all).Claim(tile);
    // Without such an ancestor, only this action's own earlier claims count, so claiming the same
    // tile again here returns false.
    for (uint32_t claimed : m_ownClaims)
        if (claimed == tile)
            return false;
    m_ownClaims.PushBack(tile);
    return true;
}

void AutoHarvestAction::Start()
{
    if (!BeginStart())
        return;
    Tile* tile = TileAt(m_event.GetTile());
    // If the harvester tile is missing or no longer present, the action ends at once with no
    // drops, sounds or credits.
    if (tile == nullptr || tile->GetState() != kTileStatePresent)
    {
        Finish();
        return;
    }
    MatchFacade& match = Match();
    m_faction = static_cast<int32_t>(OwnerFaction(match, *tile));
    m_animationLength = View().PlayTileAnimation(*tile, kAnimHarvest);
    m_timer.SetRunning(true);
    ShakeCamera(String::ConcatCString(String(FactionNamePrefix(static_cast<uint32_t>(m_faction))),
                                      "_camshake_harvest")
                    .CStr());
    ActionTileSounds* sounds = FindTileSounds();
    if (sounds != nullptr)
        sounds->Play(ActionTileSounds::kHarvest, View().GetTileAnchorPosition(*tile));

    // The harvester tile is pushed first into m_harvested whatever the claim returns, and Update
    // skips index 0 when it queues neighbour drops.
    Claim(tile->GetIndex());
    m_harvested.PushBack(tile->GetIndex());
    const MapGrid& grid = Grid();
    const int32_t current = static_cast<int32_t>(match.GetCurrentPlayer());
    for (uint32_t direction = 0; direction < 6; ++direction)
    {
        const Tile* neighbour = grid.GetNeighbour(tile, direction);
        if (neighbour == nullptr || neighbour->GetState() != kTileStatePresent ||
            !neighbour->IsDestructible())
            continue;
        // A harvester of the current player harvests its own tile.
        if (neighbour->HasHarvester() && neighbour->IsOwned() && neighbour->GetOwner() == current)
            continue;
        // A neighbour already claimed by another harvest of the turn is left to that harvest.
        if (Claim(neighbour->GetIndex()))
            m_harvested.PushBack(neighbour->GetIndex());
    }
    // The rumble is armed here only for a one-layer harvester tile; Update can still arm it for
    // one-layer neighbours.
    m_rumblePending = tile->GetLayers() == 1;
    // The harvester's own drop is queued now with its last flag false. The neighbours' drops
    // follow on the first Update with that flag true.
    m_drops.PushBack(EnqueueChild(new TileDropEvent(tile->GetIndex(), m_faction, false, false)));
    SetStarted(true);
}

void AutoHarvestAction::Update()
{
    ActionTileSounds* sounds = FindTileSounds();
    m_timer.Update();
    // Once the harvester's animation has ended.
    if (m_neighbourDropsQueued && m_rumblePending && m_timer.GetElapsed() >= m_animationLength)
    {
        if (sounds != nullptr)
            sounds->StartRumble();
        m_rumblePending = false;
    }
    if (!m_neighbourDropsQueued)
    {
        for (size_t i = 1; i < m_harvested.Size(); ++i)
        {
            const Tile* neighbour = TileAt(m_harvested[i]);
            // Any one-layer neighbour arms the rumble as well. A neighbour no longer on the board
            // adds nothing to the rumble but still gets its drop event.
            m_rumblePending |= neighbour != nullptr && neighbour->GetLayers() == 1;
            m_drops.PushBack(EnqueueChild(new TileDropEvent(m_harvested[i], m_faction, false, true)));
        }
        m_neighbourDropsQueued = true;
    }
    // IsCompleted turns true after Complete, so the payout and the rumble stop happen only once.
    if (!IsCompleted() && AllCompletedOrGone(m_drops))
    {
        if (sounds != nullptr)
            sounds->StopRumbleAfterDelay();
        Player* player = CurrentPlayer();
        const bool shown = IsCurrentPlayerLocal();
        for (size_t i = 0; player != nullptr && i < m_harvested.Size(); ++i)
        {
            // One credits_per_layer is paid per entry in m_harvested, harvester tile included; for
            // example, a harvester with two claimed neighbours earns three times that amount.
            player->SetCredits(static_cast<int64_t>(player->GetCredits()) +
                               TileProperties::GetCreditsPerLayer());
            if (shown)
                Services().hud->StartHarvest(m_harvested[i]);
        }
        Complete();
    }
    // Finishing waits for three things: the completed state, the harvest sound to stop (or no
    // sounds being found), and every queued drop to be gone.
    const bool soundDone = sounds == nullptr || !sounds->IsPlaying(ActionTileSounds::kHarvest);
    if (IsCompleted() && soundDone && AllGone(m_drops))
        Finish();
}
