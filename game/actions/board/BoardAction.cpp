/*
 * Supplies the shared helpers of board actions. These cover access to the match, grid, view and
 * current player; queuing child events under this action's id and checking their progress; HUD
 * counters; and the tile collapse and settle steps. A subclass's Start calls BeginStart first and
 * returns when it fails. Tile sounds come from the chain origin, the nearest auto-harvest-all,
 * fire-shell or manual-harvest ancestor, which is looked up once and then cached.
 */
#include "game/actions/board/BoardAction.h"

#include "Core/Timer.h"
#include "game/actions/board/BoardCommandChecks.h"
#include "game/actions/board/BoardSteps.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/services/ActionTileSounds.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/SequencedCollapseEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/CollapseReport.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

BoardAction::BoardAction(ActionServices& services, bool locksInput)
    : SequencedAction(locksInput), m_timer(CreateTimer(true)), m_services(services)
{
}

// Finishes and returns true when there is no context, match or grid. When it returns false, Match
// and Grid have a context, match and grid behind them at that moment.
bool BoardAction::FinishWithoutBoard()
{
    const MatchFacade* match = GetContext() != nullptr ? GetContext()->GetMatch() : nullptr;
    if (match != nullptr && match->GetMapGrid() != nullptr)
        return false;
    Finish();
    return true;
}

bool BoardAction::BeginStart()
{
    if (FinishWithoutBoard())
        return false;
    // A child runs alongside its parent as non-blocking. Only a top-level action must win
    // exclusive access; if it fails, the caller's Start returns without marking the action
    // started.
    if (HasParent())
    {
        SetNonBlocking(true);
        return true;
    }
    return TryAcquireExclusive();
}

MatchFacade& BoardAction::Match() const
{
    return *GetContext()->GetMatch();
}

MapGrid& BoardAction::Grid() const
{
    return *Match().GetMapGrid();
}

WorldView& BoardAction::View() const
{
    return GetWorldViewOf(*GetContext());
}

Tile* BoardAction::TileAt(int64_t index) const
{
    // Indices outside 0 to INT32_MAX become -1 before the lookup, so the narrowing cast cannot
    // wrap; for example, both -5 and 2^32 map to -1.
    return BoardTile(Match(), index < 0 || index > INT32_MAX ? -1 : static_cast<int32_t>(index));
}

Player* BoardAction::CurrentPlayer() const
{
    return Match().GetPlayer(Match().GetCurrentPlayer());
}

bool BoardAction::IsCurrentPlayerLocal() const
{
    const Player* player = CurrentPlayer();
    return player != nullptr && player->IsLocal();
}

float BoardAction::FrameDelta() const
{
    return GetContext()->GetFrameDelta();
}

int32_t BoardAction::EnqueueChild(GameEvent* event)
{
    // The sequencer takes the event in a SharedPtr. The returned id is what AllCompletedOrGone and
    // AllGone later query.
    return GetSequencer()->Enqueue(SharedPtr<GameEvent>(event), GetId());
}

bool BoardAction::AllCompletedOrGone(const Vector<int32_t>& ids) const
{
    // An empty list counts as done, so an action with no children passes this check at once.
    for (int32_t id : ids)
        if (!GetSequencer()->IsCompletedOrGone(id))
            return false;
    return true;
}

bool BoardAction::AllGone(const Vector<int32_t>& ids) const
{
    for (int32_t id : ids)
        if (!GetSequencer()->IsGone(id))
            return false;
    return true;
}

void BoardAction::ShowSoldiers(const Tile& tile) const
{
    m_services.hud->SetTileActiveSoldiers(tile.GetIndex(), static_cast<int32_t>(tile.GetActiveSoldiers()));
    m_services.hud->SetTileTotalSoldiers(tile.GetIndex(), static_cast<int32_t>(tile.GetTotalSoldiers()));
}

void BoardAction::ShowShells(const Tile& tile) const
{
    m_services.hud->SetTileActiveShells(tile.GetIndex(), static_cast<int32_t>(tile.GetActiveShells()));
    m_services.hud->SetTileTotalShells(tile.GetIndex(), static_cast<int32_t>(tile.GetTotalShells()));
}

void BoardAction::Skip(const GameEvent& event, uint32_t player)
{
    LogSkippedCommand(event, player);
    Finish();
}

ActionTileSounds* BoardAction::FindTileSounds()
{
    // The ancestor search runs once, and a miss is cached too. Only when there is no sequencer yet
    // is the search left for a later call.
    if (!m_chainLooked && GetSequencer() != nullptr)
    {
        static const int32_t kOrigins[] = {kEventAutoHarvestAll, kEventFireShell, kEventManualHarvest};
        m_chainOrigin = GetSequencer()->FindAncestorOfTypes(*this, kOrigins, 3);
        m_chainLooked = true;
    }
    // The event types of a chain's origin name board actions.
    return m_chainOrigin ? static_cast<BoardAction&>(*m_chainOrigin).GetOwnTileSounds() : nullptr;
}

void BoardAction::UpdateChainRumble()
{
    if (ActionTileSounds* sounds = FindTileSounds())
        sounds->UpdateRumble();
}

float BoardAction::CollapseTile(Tile& tile, bool chain, bool sequenced, Vector<int32_t>& chained)
{
    WorldView& view = View();
    const CollapseVariant variant = ChooseCollapseVariant(Match(), tile, view.GetTileRotationSector(tile));
    const float length = view.StartTileCollapse(tile, variant.model, variant.asset);
    m_services.hud->SetTileInfoVisible(tile.GetIndex(), false);
    // The tile is removed only after the view has started its collapse with the variant chosen
    // from the tile's current state.
    tile.Remove();
    if (chain)
    {
        const MapGrid& grid = Grid();
        const Vector2 delays = TileProperties::GetChainReactionCollapseDelay();
        for (uint32_t direction = 0; direction < 6; ++direction)
        {
            const Tile* neighbour = grid.GetNeighbour(&tile, direction);
            // Only present, destructible, one-layer neighbours without a harvest mark collapse
            // along. Each one gets its own child collapse event, whose id goes into chained for
            // the caller to wait on.
            if (neighbour == nullptr || !neighbour->IsDestructible() || neighbour->GetHarvestMark() ||
                neighbour->GetState() != kTileStatePresent || neighbour->GetLayers() != 1)
                continue;
            // A sequenced chain staggers its neighbours with a random delay between the configured
            // chain-reaction bounds; an unsequenced one gives each of them delay 0.
            const float delay = sequenced ? PresentationRandomFloat(delays.x, delays.y) : 0.0f;
            chained.PushBack(EnqueueChild(new SequencedCollapseEvent(neighbour->GetIndex(), true, delay)));
        }
    }
    if (ActionTileSounds* sounds = FindTileSounds())
        sounds->PlayTileSound(sequenced && variant.model >= kFirstSideCollapse
                                  ? ActionTileSounds::kTileSideCollapse
                                  : ActionTileSounds::kTileCollapse);
    return length;
}

void BoardAction::SettleLoweredTile(const Tile& tile, int32_t animationType)
{
    WorldView& view = View();
    view.RewindTileAnimation(tile, animationType);
    // After the lowering animation is rewound, the tile is set to its new layer count, and the
    // focus indicator of every player focused on it is moved to that height.
    view.SetTileHeight(tile, tile.GetLayers(), 0.0f);
    MatchFacade& match = Match();
    for (uint32_t index = 0; index < match.GetPlayerCount(); ++index)
    {
        const Player* player = match.GetPlayer(index);
        if (player != nullptr && player->GetFocusTile() == &tile)
            view.PlaceFocusIndicator(index, tile.GetLayers(), 0.0f);
    }
    // A tile brought down to one layer is rebuilt, shakes the camera and plays the critical sound;
    // a tile with more layers only gets its layer texture.
    if (tile.GetLayers() == 1)
    {
        view.RebuildTile(tile);
        ShakeCamera("camshake_cracked");
        if (ActionTileSounds* sounds = FindTileSounds())
            sounds->PlayTileSound(ActionTileSounds::kTileCritical);
    }
    else
    {
        view.ApplyTileLayerTexture(tile);
    }
}

void BoardAction::ShakeCamera(const char* name)
{
    WorldView& view = View();
    // A shake already playing is neither restarted nor replaced.
    if (!view.IsCameraShaking())
        view.StartCameraShake(StringId(name), false, 1.0f);
}

void BoardAction::ReportCollapse(const Tile& tile)
{
    ReportCollapseToListener(*GetContext(), *this, tile.GetIndex(), Match().GetCurrentPlayer());
}
