/*
 * Presents the world view's interface as a thin shell over WorldViewImpl, which holds the scene,
 * camera, visuals and flying objects. Most calls forward unchanged. Highlight calls for one tile
 * look up its VisualTile by grid position and skip tiles that have none, and whole-board calls
 * walk the match's map grid through ForEachVisualTile. The remaining logic lies in picking, which
 * builds a collision filter from a named group, and in the shell and taxi launches, which turn the
 * impl's flights into durations.
 */
#include "game/worldview/GameWorldView.h"

#include "Collision/CollisionFilter.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/PhysicsWorld.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/play/RangeHighlights.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/worldview/ScreenPicking.h"
#include "game/worldview/VisualShell.h"
#include "game/worldview/VisualTaxi.h"
#include "game/worldview/VisualTile.h"

#include <cmath>

GameWorldView::GameWorldView(GameContext& context, MatchHud& hud, WorldViewApplication& app)
    : m_impl(new WorldViewImpl(context, hud, app))
{
}

GameWorldView::~GameWorldView() = default;

// The graphics settings come from the application, so callers pass only the theme and the
// day-night offset.
void GameWorldView::SetupLevelScene(uint32_t visualTheme, float dayNightCycleOffset)
{
    m_impl->SetupLevelScene(visualTheme, dayNightCycleOffset, m_impl->GetApplication().GetGraphicsSettings());
}

Vector3 GameWorldView::GetTileAnchorPosition(const Tile& tile) const
{
    return m_impl->GetTileAnchorPosition(tile);
}

bool GameWorldView::IsIntroCameraFinished() const
{
    return m_impl->IsIntroCameraFinished();
}

void GameWorldView::SkipIntro()
{
    m_impl->SkipIntro();
}

void GameWorldView::Update()
{
    m_impl->Update();
}

void GameWorldView::ShowMemberLeftNotice(uint64_t memberId)
{
    m_impl->ShowPlayerLeft(memberId);
}

SharedPtr<GameEvent> GameWorldView::MakeCameraMoveToPlayerEvent(uint32_t)
{
    // The camera stays where it is until the camera control moves it.
    const Vector3 here = m_impl->GetCameraRigPosition();
    return SharedPtr<GameEvent>(new CameraMoveEvent(here, here));
}

void GameWorldView::SetCameraRigPosition(const Vector3& position)
{
    m_impl->SetCameraRigPosition(position);
}

void GameWorldView::UpdateCameraControl(uint32_t mask)
{
    m_impl->UpdateCameraControl(mask);
}

void GameWorldView::SetHudIndicator(uint32_t mode, uint32_t value)
{
    m_impl->SetHudIndicator(mode, value);
}

void GameWorldView::ClearHudIndicator()
{
    m_impl->ClearHudIndicator();
}

void GameWorldView::ClearSelection() {}

void GameWorldView::ClearTileHighlights()
{
    // Clears every tile's highlights without the build-highlight lock that ClearRangeHighlights
    // applies afterwards.
    ForEachVisualTile([](VisualTile& visual) { visual.ClearHighlights(); });
}

void GameWorldView::ClearRangeHighlights()
{
    // The range display's overlays go, and the build highlights it held off
    // show again.
    ForEachVisualTile(
        [](VisualTile& visual)
        {
            visual.ClearHighlights();
            visual.LockBuildHighlight();
        });
}

void GameWorldView::OnTurnStarted() {}

void GameWorldView::RebuildTile(const Tile&) {}

void GameWorldView::UpdateWalkerModel(const Tile&) {}

VisualTile* GameWorldView::FindVisualTile(const Tile& tile) const
{
    return m_impl->GetVisualTile(tile.GetPosition());
}

// Takes a plain function pointer, so only lambdas without captures can be passed. Nothing runs
// without a match or map grid. Each index below the tile count must name a tile, since the result
// is dereferenced, and tiles without a visual are skipped.
void GameWorldView::ForEachVisualTile(void (*apply)(VisualTile&)) const
{
    MatchFacade* match = m_impl->GetContext().GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (grid == nullptr)
        return;
    for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
        if (VisualTile* visual = FindVisualTile(*grid->TileByIndex(i)))
            apply(*visual);
}

void GameWorldView::ShowBuildHighlight(const Tile& tile, uint32_t kind)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->ShowBuildHighlight(kind);
}

void GameWorldView::SetHighlightLock(const Tile& tile, bool locked)
{
    // The callers' lock is the tile's switch for its highlights: false hides
    // them and keeps them hidden, true lets them show again.
    if (VisualTile* visual = FindVisualTile(tile))
        visual->SetHighlightsEnabled(locked);
}

void GameWorldView::RefreshBuildHighlight(const Tile& tile)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->RefreshBuildHighlight();
}

void GameWorldView::ClearTileHighlight(const Tile& tile)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->ClearHighlights();
}

void GameWorldView::ShowRange(uint32_t tileIndex, int32_t kind, uint32_t playerIndex)
{
    if (MatchFacade* match = m_impl->GetContext().GetMatch())
        ShowRangeHighlights(*match, *match, *m_impl, tileIndex, kind, playerIndex);
}

void GameWorldView::PlaceFocusIndicator(uint32_t playerIndex, uint32_t layers, float lift)
{
    // The indicator stands over the player's focused tile; without one there
    // is nowhere to place it.
    MatchFacade* match = m_impl->GetContext().GetMatch();
    // All three must exist, but the focused tile is only checked; the indicator is told only the
    // layers and the lift.
    const Player* player = match != nullptr ? match->GetPlayer(playerIndex) : nullptr;
    PlayerFocusIndicator* indicator = m_impl->GetFocusIndicator(playerIndex);
    if (player != nullptr && player->GetFocusTile() != nullptr && indicator != nullptr)
        indicator->PlaceOnTile(layers, lift);
}

void GameWorldView::ShowFocusArrow(uint32_t playerIndex, const Tile& source, const Tile& target)
{
    // The arrow shows whenever the player has an indicator, with no check for a match or a focus
    // tile, unlike PlaceFocusIndicator.
    if (PlayerFocusIndicator* indicator = m_impl->GetFocusIndicator(playerIndex))
        indicator->ShowArrow(source, target);
}

// The indicator's visibility and move look, and a tile's height while it
// rises, are not yet shown by this view.
void GameWorldView::SetFocusIndicatorVisible(uint32_t, bool) {}

void GameWorldView::SetFocusMoveLook(uint32_t, uint32_t) {}

void GameWorldView::SetTileHeight(const Tile&, uint32_t, float) {}

void GameWorldView::Draw(SceneRenderer* renderer, ParticleRenderer* particles, RenderDevice* device)
{
    m_impl->Draw(renderer, particles, device);
}

void GameWorldView::Unload()
{
    m_impl->Unload();
}

void GameWorldView::SetCameraAspectRatio(float aspect)
{
    m_impl->SetCameraAspectRatio(aspect);
}

int32_t GameWorldView::PickTileAtScreenPoint(float x, float y, StringId group, TilePosition& tile)
{
    // A group nothing was ever put in holds nothing to hit; looking it up
    // rather than adding it keeps the pick from registering groups.
    PhysicsWorld* world = m_impl->GetContext().GetPhysicsWorld();
    const CollisionGroup* found = world != nullptr ? world->GetGroupRegistry().Find(group) : nullptr;
    if (found == nullptr)
        return kPickNone;
    // The filter carries only this group's bit, so hits on other groups are ignored, and the impl
    // writes the hit's column and row into tile.
    CollisionFilter filter(&world->GetGroupRegistry());
    filter.AddGroupBit(*found);
    return m_impl->PickAtScreenPoint(x, y, tile.column, tile.row, &filter);
}

void GameWorldView::SetTurretRotation(const Tile& tile, float yaw)
{
    m_impl->SetTurretRotation(tile, yaw);
}

Vector3 GameWorldView::GetTurretPivot(const Tile& tile) const
{
    return m_impl->GetTurretPivot(tile);
}

float GameWorldView::LaunchShell(const Tile& source, const Tile& target)
{
    // The shell is fired in the same call that prepares it, and its flight time is ascent plus
    // descent. If the impl has no shell for the id, 0 comes back.
    const uint32_t shell = m_impl->PrepareShell(source, target);
    m_impl->FireShell(shell);
    const VisualShell* flying = m_impl->FindShell(shell);
    return flying != nullptr ? flying->GetAscentTime() + flying->GetDescentTime() : 0.0f;
}

Vector3 GameWorldView::LaunchTaxi(const Tile& source, const Tile& target, uint32_t player)
{
    // The legs by distance at the taxi's speed, the landings left out: a
    // caller that follows the taxi itself uses StartTaxiFlight.
    const uint32_t taxi = m_impl->StartTaxi(source, target, player, WeakPtr<TaxiFlightListener>());
    const float speed = TaxiProperties::GetTaxiSpeed();
    // A failed start (id 0) or a speed that is not positive, NaN included, returns the zero vector
    // instead of dividing by it.
    if (taxi == 0 || !(speed > 0.0f))
        return Vector3();
    const Vector3 hop = WorldViewImpl::GetTilePosition(target) - WorldViewImpl::GetTilePosition(source);
    // Only the horizontal x and z distance counts, so height differences between tiles do not
    // lengthen the flight. Example: a hop of (3, 1, 4) at speed 2 gives distance 5 and a middle
    // leg of 2.5.
    const float distance = std::sqrt(hop.x * hop.x + hop.z * hop.z);
    // The three legs are the approach less the landing distance, the hop, and the vanish distance,
    // each divided by the speed.
    return Vector3((VisualTaxi::kApproachLength - VisualTaxi::kLandingDistance) / speed, distance / speed,
                   VisualTaxi::kVanishDistance / speed);
}

// Keeping prepare and fire apart, unlike LaunchShell, lets a caller query GetShellBarrelAngle and
// set the barrel before calling FireShell.
uint32_t GameWorldView::PrepareShell(const Tile& source, const Tile& target)
{
    return m_impl->PrepareShell(source, target);
}

float GameWorldView::GetShellBarrelAngle(const Tile& source, const Tile& target) const
{
    return m_impl->GetShellBarrelAngle(source, target);
}

void GameWorldView::FireShell(uint32_t shell)
{
    m_impl->FireShell(shell);
}

bool GameWorldView::HasShellLanded(uint32_t shell) const
{
    const VisualShell* found = m_impl->FindShell(shell);
    // An id with no shell counts as landed, so polling an unknown or removed shell ends at once.
    return found == nullptr || found->IsFinished();
}

void GameWorldView::SetBarrelRotation(const Tile& tile, float pitch)
{
    m_impl->SetBarrelRotation(tile, pitch);
}

float GameWorldView::PrepareFireAnimation(const Tile& tile, float yaw)
{
    return m_impl->PrepareFireAnimation(tile, yaw);
}

void GameWorldView::PlayFireAnimation(const Tile& tile)
{
    m_impl->PlayFireAnimation(tile);
}

bool GameWorldView::IsFireAnimationPlaying(const Tile& tile) const
{
    return m_impl->IsFireAnimationPlaying(tile);
}

uint32_t GameWorldView::StartTaxiFlight(const Tile& source, const Tile& target, uint32_t player,
                                        const WeakPtr<TaxiFlightListener>& listener)
{
    // Unlike LaunchTaxi, this returns the taxi's id and passes the listener on, and GetTaxiFlight
    // then reads the flight by that id.
    return m_impl->StartTaxi(source, target, player, listener);
}

bool GameWorldView::GetTaxiFlight(uint32_t taxi, TaxiFlight& flight) const
{
    return m_impl->GetTaxiFlight(taxi, flight);
}

Vector3 GameWorldView::GetCameraViewPoint(const Vector3& position) const
{
    return m_impl->GetCameraViewPoint(position);
}

Vector3 GameWorldView::GetCameraRigPosition() const
{
    return m_impl->GetCameraRigPosition();
}
