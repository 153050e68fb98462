// The world view's step of one frame: WorldViewFrame runs the order of the
// steps; the steps of the view's own parts are here.

#include "game/worldview/view/WorldViewImpl.h"

#include "DebugText/DebugLineHelper.h"
#include "Particles/ParticleEffectManager.h"
#include "Scene/Scene.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/match/board/MapGrid.h"
#include "game/match/play/TileVisual.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void WorldViewImpl::Update()
{
    // Shells, taxis and fire animations move before the scene brings its
    // matrices up to date.
    UpdateFlights();
    m_frame.Update();
}

void WorldViewImpl::UpdateNightLights()
{
    // The frame step has just advanced the day clock.
    if (m_dayAnimation)
        m_nightLights.Step(m_dayAnimation->GetTime(), m_context.GetSoundtrack());
}

void WorldViewImpl::UpdateDebugLines()
{
    if (m_debugLines)
        m_debugLines->Update();
}

void WorldViewImpl::UpdateScene()
{
    if (Scene* scene = GetScenePointer())
        scene->Update();
}

void WorldViewImpl::UpdateParticles(float frameDelta)
{
    m_particleEffects->Update(frameDelta);
}

void WorldViewImpl::UpdateSceneBounds()
{
    // Each tile covers half a hex each way around its location, flat in y.
    m_sceneBox = Aabb();
    bool any = false;
    for (const TransformNode* location : m_tileLocations)
    {
        if (location == nullptr)
            continue;
        const Vector3 p = location->GetWorldMatrix().GetTranslation();
        const Vector3 low{p.x - kTileHalfWidth, p.y, p.z - kTileHalfDepth};
        const Vector3 high{p.x + kTileHalfWidth, p.y, p.z + kTileHalfDepth};
        if (!any)
            m_sceneBox = Aabb(low, high);
        else
        {
            m_sceneBox.Extend(low);
            m_sceneBox.Extend(high);
        }
        any = true;
    }
}

void WorldViewImpl::MarkTargetsOutOfRange()
{
    // Every tile of the match's target list shows as out of range.
    const MatchFacade* match = m_context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    const Vector<uint32_t>* targets = match != nullptr ? match->GetTargetList() : nullptr;
    if (grid == nullptr || targets == nullptr)
        return;
    for (uint32_t index : *targets)
    {
        const Tile* tile = grid->TileByIndex(index);
        if (VisualTile* visual = tile != nullptr ? GetVisualTile(tile->GetPosition()) : nullptr)
            visual->ShowOutOfRange();
    }
}
