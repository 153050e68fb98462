#include "game/worldview/GameWorldView.h"

#include "game/match/events/CameraMoveEvent.h"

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

void GameWorldView::UpdateCameraControl(uint32_t) {}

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
