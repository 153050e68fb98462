#include "game/worldview/GameWorldView.h"

#include "Collision/CollisionFilter.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/PhysicsWorld.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/turns/GameContext.h"
#include "game/worldview/ScreenPicking.h"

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

void GameWorldView::ClearTileHighlights() {}

void GameWorldView::ClearRangeHighlights() {}

void GameWorldView::OnTurnStarted() {}

void GameWorldView::RebuildTile(const Tile&) {}

void GameWorldView::UpdateWalkerModel(const Tile&) {}

// Highlights, ranges and focus indicators show nothing until the tiles and
// indicators are wired into this view.
void GameWorldView::ShowBuildHighlight(const Tile&, uint32_t) {}

void GameWorldView::SetHighlightLock(const Tile&, bool) {}

void GameWorldView::RefreshBuildHighlight(const Tile&) {}

void GameWorldView::ShowRange(uint32_t, int32_t, uint32_t) {}

void GameWorldView::PlaceFocusIndicator(uint32_t, uint32_t, float) {}

void GameWorldView::SetFocusIndicatorVisible(uint32_t, bool) {}

void GameWorldView::ShowFocusArrow(uint32_t, const Tile&, const Tile&) {}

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
