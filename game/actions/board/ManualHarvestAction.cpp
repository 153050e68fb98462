/*
 * Runs a power harvest as a phase machine in Update. Start checks the command, marks the tile and
 * sets up the faction's sounds. Phase 0 calls HarvestStep on the first frame and again after each
 * queued drop is gone, one layer per drop, until the final drop at one layer. Phase 1 waits for
 * the harvester's rule time, and phase 2 queues cracks on the taller neighbours. Phase 3 completes
 * once every child is completed or gone, and finishes once all of them are gone.
 */
#include "game/actions/board/ManualHarvestAction.h"

#include "Core/String.h"
#include "game/actions/board/BoardCommandChecks.h"
#include "game/actions/board/BoardSteps.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/events/HarvestDropEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

ManualHarvestAction::ManualHarvestAction(const ManualHarvestEvent& event, ActionServices& services)
    : BoardAction(services), m_event(event), m_sounds(services.audio->CreateTileSounds())
{
}

void ManualHarvestAction::Start()
{
    if (FinishWithoutBoard())
        return;
    if (!TryAcquireExclusive() && !HasParent())
        return;
    MatchFacade& match = Match();
    Tile* tile = TileAt(m_event.GetTileId());
    // With checks off, any owned tile is accepted; the state test below applies in both modes.
    const bool holds = AreCommandsChecked(*GetContext()) ? MayHarvest(match, m_event.GetTileId())
                                                         : tile != nullptr && tile->IsOwned();
    if (!holds || tile->GetState() != kTileStatePresent)
    {
        Skip(m_event, match.GetCurrentPlayer());
        return;
    }
    m_owner = tile->GetOwner();
    m_faction = static_cast<int32_t>(OwnerFaction(match, *tile));
    tile->SetHarvestMark();
    match.MarkGoneTiles();
    if (Player* owner = match.GetPlayer(static_cast<uint32_t>(m_owner)))
        owner->SetMoveTarget(nullptr);
    // The harvested tile shows no highlight while it is mined. The view's
    // selection stays: clearing it would put the build menu away until the
    // next turn, and the player may go on building after a harvest.
    View().ClearTileHighlight(*tile);
    m_sounds->Init(m_faction, false);
    // The timer stays stopped until the tile reaches one layer. It then times the drop window and,
    // after a reset, the neighbour wait.
    m_timer.SetRunning(false);
    SetStarted(true);
}

void ManualHarvestAction::HarvestStep(Tile& tile)
{
    // The harvester's sounds sit at the tile.
    const Vector3 harvester = View().GetTileAnchorPosition(tile);
    // Above one layer, each step drops one layer as a child, and the next step waits until that
    // child is gone.
    if (tile.GetLayers() != 1)
    {
        m_lastDrop = EnqueueChild(new HarvestDropEvent(tile.GetIndex(), m_faction, false));
        m_sounds->Play(ActionTileSounds::kPowerLayer, harvester);
    }
    if (m_firstStep)
    {
        m_firstStep = false;
        m_animationLength = View().PlayTileAnimation(tile, kAnimPowerHarvest);
        m_animationTime = 0.0f;
    }
    // At one layer the last drop is already gone, so the step is polled every frame until the
    // frame falls in the faction's drop window. A tile that starts at one layer comes straight
    // here.
    if (tile.GetLayers() == 1)
    {
        if (!m_timer.IsRunning())
        {
            m_sounds->Play(ActionTileSounds::kPowerLast, harvester);
            m_timer.SetRunning(true);
        }
        m_timer.Update();
        if (IsInDropWindow(m_faction, m_animationTime, m_animationLength, FrameDelta()))
        {
            // Zeroing the timer makes the phase 1 wait count from this final drop.
            m_timer.SetElapsed(0.0f);
            m_lastDrop = EnqueueChild(new HarvestDropEvent(tile.GetIndex(), m_faction, false));
            // The taller neighbours stand through this harvest's collapses,
            // even once cracked down to one layer.
            m_protected.Clear();
            const MapGrid& grid = Grid();
            for (uint32_t direction = 0; direction < 6; ++direction)
            {
                Tile* neighbour = grid.GetNeighbour(&tile, direction);
                if (neighbour != nullptr && neighbour->GetState() == kTileStatePresent &&
                    neighbour->GetLayers() > 1 && neighbour->IsDestructible())
                {
                    neighbour->SetDestructible(false);
                    m_protected.PushBack(neighbour);
                }
            }
            // The one-layer neighbours collapse now; the taller ones crack only in phase 2.
            QueueNeighbourEvents(tile, true);
            m_phase = 1;
            m_sounds->StartRumble();
        }
    }
    const String shake = String::ConcatCString(String(FactionNamePrefix(static_cast<uint32_t>(m_faction))),
                                               "_camshake_powerharvest");
    // The shake is requested on every step, including the polled frames.
    ShakeCamera(shake.CStr());
}

void ManualHarvestAction::QueueNeighbourEvents(const Tile& tile, bool collapse)
{
    const MapGrid& grid = Grid();
    const Vector2 delays = TileProperties::GetChainReactionCollapseDelay();
    for (uint32_t direction = 0; direction < 6; ++direction)
    {
        const Tile* neighbour = grid.GetNeighbour(&tile, direction);
        if (neighbour == nullptr || neighbour->GetState() != kTileStatePresent || neighbour->GetLayers() == 0)
            continue;
        // With collapse true only one-layer neighbours pass, and with false only taller ones;
        // tiles with no layers were already skipped.
        if (collapse != (neighbour->GetLayers() == 1))
            continue;
        float delay = 0.0f;
        if (collapse)
        {
            // Each collapse gets its own random delay within the rule's x-to-y range. The camera
            // shake starts only if none is running.
            delay = PresentationRandomFloat(delays.x, delays.y);
            if (!View().IsCameraShaking())
                View().StartCameraShake(StringId("camshake_sequenced_collapse"), true, 1.0f);
        }
        m_cracks.PushBack(EnqueueChild(new TileCrackEvent(neighbour->GetIndex(), true, delay,
                                                          PowerHarvestAnimationType(m_faction, false))));
    }
}

void ManualHarvestAction::Update()
{
    Tile& tile = *TileAt(m_event.GetTileId());
    ActionSequencer& sequencer = *GetSequencer();
    if (!IsCompleted() && IsCurrentPlayerLocal())
    {
        View().SetHudIndicator(0, 1);
        View().UpdateCameraControl(3);
    }
    if (m_phase == 0)
    {
        m_animationTime += FrameDelta();
        const bool present = tile.GetState() == kTileStatePresent;
        // m_firstStep lets the first step run without a drop to wait on.
        if (m_firstStep || (sequencer.IsGone(m_lastDrop) && present))
            HarvestStep(tile);
        else if (!present && sequencer.IsGone(m_lastDrop))
            m_phase = 1; // brought down by another chain before its last layer
    }
    else if (m_phase == 1)
    {
        m_timer.Update();
        // The wait must be strictly exceeded before the cracks are queued.
        if (m_timer.GetElapsed() > HarvesterProperties::GetManualHarvestDropNeighboursWaitTime())
        {
            m_phase = 2;
            m_timer.SetRunning(false);
        }
    }
    // This is not an else, so phase 2 set above runs in the same frame, and phase 3 follows at
    // once too.
    if (m_phase == 2)
    {
        QueueNeighbourEvents(tile, false);
        m_phase = 3;
    }
    if (m_phase == 3)
    {
        // Completion needs every crack and the last drop completed or gone. Only then is the
        // neighbours' protection lifted and the listener told.
        if (!IsCompleted() && AllCompletedOrGone(m_cracks) && sequencer.IsCompletedOrGone(m_lastDrop))
        {
            m_sounds->StopRumbleAfterDelay();
            if (IsCurrentPlayerLocal())
                View().SetHudIndicator(0, 0);
            CheckEliminations(*GetContext(), this);
            View().FadeOutCameraShake(0.3f);
            for (Tile* neighbour : m_protected)
                neighbour->SetDestructible(true);
            m_protected.Clear();
            SetNonBlocking(true);
            Complete();
            GetContext()->GetListener()->OnManualHarvest(Match().GetCurrentPlayer());
        }
        // Finish waits until every child is gone, not merely completed.
        if (IsCompleted() && AllGone(m_cracks) && sequencer.IsGone(m_lastDrop))
            Finish();
    }
    // The sounds of the power harvest follow the harvester while its tile stands.
    if (tile.GetState() != kTileStateGone)
        for (uint32_t sound : {ActionTileSounds::kPowerLayer, ActionTileSounds::kPowerLast})
            if (m_sounds->IsPlaying(sound))
                m_sounds->SetPosition(sound, View().GetTileAnchorPosition(tile));
}
