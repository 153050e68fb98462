// The ambient life over the level: birds along the level's locator paths,
// their easter egg under the cursor or a flight, and the leaves of the trees
// on unowned tiles. All of it draws from the view's own random sequence.

#include "game/worldview/view/WorldViewImpl.h"

#include "Rendering/RenderDevice.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/TransformNode.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/board/Tile.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/worldview/camera/ScreenProjection.h"
#include "game/worldview/tiles/VisualSceneInstance.h"

// Instantiates the "bird_locators" visual scene under the scene root, then builds the birds on it
// with this view's audio, particles and random sequence. Paths are collected only after the
// locators are in, since CollectPaths walks that same root. The leaves share the same random
// sequence. Without a scene, neither object is made, and every later bird or leaf call returns
// early.
void WorldViewImpl::CollectBirdPaths()
{
    Scene* scene = GetScenePointer();
    if (scene == nullptr)
        return;
    TransformNode* root = scene->GetRoot();
    InstantiateVisualScene(m_context.GetResourceGroup(), root, StringId("bird_locators"));
    FlightServices services;
    services.audio = m_app.GetMatchAudio();
    services.particles = m_particles;
    services.world = this;
    m_birds = OwnerPtr<Birds>(new Birds(m_context, services, m_random));
    m_birds->CollectPaths(root);
    m_leaves = OwnerPtr<FallingLeaves>(new FallingLeaves(m_random));
}

// After this, UpdateBird, UpdateLeaves and both hit calls do nothing until CollectBirdPaths runs
// again.
void WorldViewImpl::UnloadBirds()
{
    m_birds.Reset();
    m_leaves.Reset();
}

// Skipped without birds, a scene or loaded general properties, because the spawn interval and
// speed ranges are read from those properties on each call. A missing "bird_model" scene is passed
// on as a null model rather than skipping the update.
void WorldViewImpl::UpdateBird()
{
    Scene* scene = GetScenePointer();
    if (!m_birds || scene == nullptr || GeneralProperties::GetLoaded() == nullptr)
        return;
    const BirdTuning tuning{GeneralProperties::GetBirdsSpawnIntervalMin(),
                            GeneralProperties::GetBirdsSpawnIntervalMax(),
                            GeneralProperties::GetBirdsSpeedMin(), GeneralProperties::GetBirdsSpeedMax()};
    const Scene* model = FindVisualScene(m_context.GetResourceGroup(), StringId("bird_model"));
    m_birds->Update(m_context.GetFrameDelta(), scene->GetRoot(),
                    model != nullptr ? model->GetRoot() : nullptr, tuning);
}

// Steps the leaves by the frame delta over the leaf board, with spawn interval ranges and a
// minimum spawn gap read from the tile properties on each call.
void WorldViewImpl::UpdateLeaves()
{
    if (!m_leaves || TileProperties::GetLoaded() == nullptr)
        return;
    const LeafTuning tuning{TileProperties::GetSpawnLeavesIntervalMin(),
                            TileProperties::GetSpawnLeavesIntervalMax(),
                            TileProperties::GetMinDelayBetweenSpawningLeaves()};
    m_leaves->Update(m_context.GetFrameDelta(), m_leafBoard, tuning);
}

// Tests every child of each flying bird's "bird_TRANSFORM" node against the cursor, with its
// bounds projected through the view's camera. Each part under the cursor is reported as a hit, so
// one call can hit several parts or birds. Birds without that node are passed over.
void WorldViewImpl::HitBirdsAtCursor()
{
    RenderDevice* device = m_app.GetRenderDevice();
    CameraInput* input = m_app.GetCameraInput();
    if (!m_birds || m_camera == nullptr || device == nullptr || input == nullptr)
        return;
    uint32_t width = 0;
    uint32_t height = 0;
    // The projected boxes are measured in a screen of the back buffer's width and height.
    GetBackBufferSize(*device, width, height);
    const float x = input->GetCursorX();
    const float y = input->GetCursorY();
    for (uint32_t i = 0; i < m_birds->GetFlyingCount(); ++i)
    {
        TransformNode* body = FindNodeByName(m_birds->GetBirdNode(i), StringId("bird_TRANSFORM"));
        if (body == nullptr)
            continue;
        for (SceneNode* part : body->GetChildNodes())
        {
            if (ScreenBoxContainsPoint(part->GetBounds(), *m_camera, width, height, x, y))
                m_birds->Hit(part, true);
        }
    }
}

// Does nothing for a null node or when no birds exist.
void WorldViewImpl::HitBirdsInBox(SceneNode* node)
{
    if (m_birds && node != nullptr)
        m_birds->HitInBox(node);
}

// A slot drops leaves only when it has a visual, its tile is present and nobody owns it.
bool WorldViewImpl::VisualTileLeafBoard::DropsLeaves(uint32_t slot) const
{
    const VisualTile* visual = m_view.m_viewGrid[slot].Get();
    return visual != nullptr && visual->GetTile().GetState() == kTileStatePresent &&
           !visual->GetTile().IsOwned();
}

// Unlike DropsLeaves, this and the calls below read the slot's visual without a null check, so
// they assume the slot has one.
uint32_t WorldViewImpl::VisualTileLeafBoard::GetTreeCount(uint32_t slot) const
{
    return static_cast<uint32_t>(m_view.m_viewGrid[slot]->GetTreeCount());
}

LeafTree& WorldViewImpl::VisualTileLeafBoard::GetTree(uint32_t slot, uint32_t tree)
{
    return m_view.m_viewGrid[slot]->GetTree(static_cast<int>(tree)).leaves;
}

void WorldViewImpl::VisualTileLeafBoard::PlayLeavesEffect(uint32_t slot, uint32_t tree)
{
    m_view.m_viewGrid[slot]->PlayLeavesEffect(static_cast<int>(tree));
}
