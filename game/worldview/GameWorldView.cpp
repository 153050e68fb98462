#include "game/worldview/GameWorldView.h"

#include "Collision/CollisionFilter.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/PhysicsWorld.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/play/RangeHighlights.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/worldview/ScreenPicking.h"
#include "game/worldview/VisualTile.h"

GameWorldView::GameWorldView(GameContext& context, MatchHud& hud, WorldViewApplication& app)
    : m_impl(new WorldViewImpl(context, hud, app))
{
}

GameWorldView::~GameWorldView() = default;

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
    const Player* player = match != nullptr ? match->GetPlayer(playerIndex) : nullptr;
    PlayerFocusIndicator* indicator = m_impl->GetFocusIndicator(playerIndex);
    if (player != nullptr && player->GetFocusTile() != nullptr && indicator != nullptr)
        indicator->PlaceOnTile(layers, lift);
}

void GameWorldView::ShowFocusArrow(uint32_t playerIndex, const Tile& source, const Tile& target)
{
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
    CollisionFilter filter(&world->GetGroupRegistry());
    filter.AddGroupBit(*found);
    return m_impl->PickAtScreenPoint(x, y, tile.column, tile.row, &filter);
}

void GameWorldView::HitBirdsAtCursor()
{
    m_impl->HitBirdsAtCursor();
}
