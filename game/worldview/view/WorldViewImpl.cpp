/*
 * Holds the world view's out-of-line queries and small operations. Board positions map to slots in
 * two parallel tables, one of location nodes and one of visuals. It reads and writes camera, fog,
 * cloud and light nodes that may not exist yet, and runs the HUD indicator hold. It also supplies
 * the adapters that let the night lights and the frame step reach tile visuals and the match's
 * sequencers. Most methods fall back to a neutral result (zero vector, 0, false or null) when a
 * node, match, renderer or rules object is missing.
 */
#include "game/worldview/view/WorldViewImpl.h"

#include "Core/Timer.h"
#include "DebugText/DebugLineHelper.h"
#include "Particles/ParticleEffectManager.h"
#include "Rendering/RenderContext.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Scene/LightNode.h"
#include "Scene/ParticleEffectNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/SceneResource.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/TileVisual.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchAudio.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchHud.h"

namespace
{
// Reads a fog plane through the given rules getter only when rules are loaded; otherwise 0, so the
// constructor works without them.
float FogPlane(float (*read)())
{
    return GeneralProperties::GetLoaded() != nullptr ? read() : 0.0f;
}

// Without loaded rules the night lights get default-constructed frames.
LightFrames RuleLightFrames()
{
    if (GeneralProperties::GetLoaded() == nullptr)
        return LightFrames();
    return LightFrames{GeneralProperties::GetLightsOnStartFrame(), GeneralProperties::GetLightsOnEndFrame(),
                       GeneralProperties::GetLightsOffStartFrame(),
                       GeneralProperties::GetLightsOffEndFrame()};
}
} // namespace

// Fetches the match's sequencer set on every call instead of caching it. Without a set the event
// is dropped and 0 returned.
int32_t WorldViewImpl::ContextSequencers::AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event,
                                                   bool send)
{
    ActionSequencerSet* set = m_context.GetSequencers();
    return set != nullptr ? set->AddEvent(playerIndex, event, send) : 0;
}

// A missing sequencer set counts as idle, so the frame step does not wait on it.
bool WorldViewImpl::ContextSequencers::IsCurrentPlayerIdle() const
{
    const ActionSequencerSet* set = m_context.GetSequencers();
    return set == nullptr || set->IsCurrentPlayerIdle();
}

// m_particles takes shared ownership of the manager also kept raw in m_particleEffects.
// m_nightLights uses m_nightFlags and m_random, and m_frame uses m_sequencers; each is declared
// before its user, so it is built first.
WorldViewImpl::WorldViewImpl(GameContext& context, MatchHud& hud, WorldViewApplication& app)
    : m_context(context), m_hud(hud), m_app(app), m_particleEffects(new ParticleEffectManager()),
      m_particles(SharedPtr<ParticleSystemManager>(m_particleEffects)), m_holdTimer(CreateTimer(true)),
      m_fpsTimer(CreateTimer()), m_nightLights(m_nightFlags, m_random, RuleLightFrames()),
      m_sequencers(context),
      m_frame(context, *this, hud, m_sequencers, FogPlane(&GeneralProperties::GetFogPlaneTop),
              FogPlane(&GeneralProperties::GetFogPlaneBottom))
{
}

WorldViewImpl::~WorldViewImpl() = default;

Scene* WorldViewImpl::GetScenePointer() const
{
    return GetHeldScene(m_scene);
}

Vector3 WorldViewImpl::GetCameraRigPosition() const
{
    return m_cameraRig != nullptr ? m_cameraRig->GetTranslation() : Vector3();
}

void WorldViewImpl::SetCameraRigPosition(const Vector3& position)
{
    if (m_cameraRig != nullptr)
        m_cameraRig->SetTranslation(position);
}

void WorldViewImpl::SetCameraAspectRatio(float aspect)
{
    if (m_camera != nullptr)
        m_camera->SetAspectRatio(aspect);
}

// Column-major slot: with 8 rows, column 2 row 3 gives 8 × 2 + 3 = 19. Before set-up m_gridRows is
// 0 and the tables are empty, so lookups return null.
uint32_t WorldViewImpl::ViewGridSlot(::TilePosition position) const
{
    return m_gridRows * position.column + position.row;
}

TransformNode* WorldViewImpl::GetTileLocation(::TilePosition position) const
{
    const uint32_t slot = ViewGridSlot(position);
    // Slots past the table, including every slot before set-up, give null instead of indexing out
    // of range.
    return slot < m_tileLocations.Size() ? m_tileLocations[slot] : nullptr;
}

VisualTile* WorldViewImpl::GetVisualTile(::TilePosition position) const
{
    const uint32_t slot = ViewGridSlot(position);
    return slot < m_viewGrid.Size() ? m_viewGrid[slot].Get() : nullptr;
}

TileVisual* WorldViewImpl::FindTileVisual(::TilePosition position)
{
    return GetVisualTile(position);
}

bool WorldViewImpl::HasVisualTile(const Tile& tile) const
{
    return GetTileLocation(tile.GetPosition()) != nullptr;
}

// Tries three sources in turn: the visual's anchor, then the location node's world translation,
// then the computed layout position.
Vector3 WorldViewImpl::GetTileAnchorPosition(const Tile& tile) const
{
    if (const VisualTile* visual = GetVisualTile(tile.GetPosition()))
        return visual->GetAnchorPosition();
    if (TransformNode* location = GetTileLocation(tile.GetPosition()))
        return location->GetWorldMatrix().GetTranslation();
    // The layout position is local to the tile container; without a container it is returned
    // unchanged.
    const Vector3 local = GetTilePosition(tile);
    if (m_tileContainer == nullptr)
        return local;
    // A w of 1 makes the container's translation apply, not just its rotation.
    const Vector4 world = m_tileContainer->GetWorldMatrix().Transform(Vector4(local, 1.0f));
    return Vector3{world.x, world.y, world.z};
}

// Follows tile index to the match's map grid tile, then its position to the visual. Any missing
// link yields null.
VisualTile* WorldViewImpl::VisualTileNightFlags::Find(uint32_t tile) const
{
    const MatchFacade* match = m_view.m_context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    const Tile* found = grid != nullptr ? grid->TileByIndex(tile) : nullptr;
    return found != nullptr ? m_view.GetVisualTile(found->GetPosition()) : nullptr;
}

bool WorldViewImpl::VisualTileNightFlags::IsTilePresent(uint32_t tile) const
{
    const VisualTile* visual = Find(tile);
    return visual != nullptr && visual->GetTile().GetState() == kTileStatePresent;
}

bool WorldViewImpl::VisualTileNightFlags::IsNightOn(EmissiveList list, uint32_t tile) const
{
    const VisualTile* visual = Find(tile);
    if (visual == nullptr)
        return false;
    if (list == EmissiveList::Harvester)
        return visual->IsHarvesterNight();
    if (list == EmissiveList::Building)
        return visual->IsBuildingNight();
    // Any list other than Harvester or Building is treated as Walker.
    return visual->IsWalkerNight();
}

void WorldViewImpl::VisualTileNightFlags::SetNight(EmissiveList list, uint32_t tile, bool on)
{
    VisualTile* visual = Find(tile);
    if (visual == nullptr)
        return;
    if (list == EmissiveList::Harvester)
        visual->SetHarvesterNight(on);
    else if (list == EmissiveList::Building)
        visual->SetBuildingNight(on);
    else
        visual->SetWalkerNight(on);
}

// Only placed locations count, and the first one seeds the maximum. Heights of -3 and -1 thus give
// -1, not 0. With no locations the result is 0.
float WorldViewImpl::GetHighestTileY() const
{
    bool any = false;
    float highest = 0.0f;
    for (const TransformNode* location : m_tileLocations)
    {
        if (location == nullptr)
            continue;
        const float y = location->GetWorldMatrix().GetTranslation().y;
        highest = any ? (y > highest ? y : highest) : y;
        any = true;
    }
    return highest;
}

// Re-points the wrapper at the rig's current view animation on every call. It returns null until
// the rig exists and has one.
ViewAnimation* WorldViewImpl::GetCameraZoom()
{
    // The rig's view animation ("camera_in" or "camera_out") once one played.
    AnimationPlayer* view = m_rig ? m_rig->GetViewAnimation() : nullptr;
    m_cameraViewView.SetPlayer(view);
    return view != nullptr ? &m_cameraViewView : nullptr;
}

// Fades the entry sound only if one was started (id 0 means none). Then it jumps the intro camera
// to its end and starts the HUD movie.
void WorldViewImpl::SkipIntro()
{
    if (MatchAudio* audio = m_app.GetMatchAudio(); audio != nullptr && m_entrySoundId != 0)
        audio->FadeOutSound(m_entrySoundId, kSoundFadeSeconds);
    if (m_introCamera)
    {
        // Setting the time to the length and updating once applies the final camera pose right
        // away.
        m_introCamera->SetTime(m_introCamera->GetLength());
        m_introCamera->Update();
    }
    m_hudMovieActive = true;
}

float WorldViewImpl::GetTimeOfDay() const
{
    return m_dayAnimation ? WorldViewFrame::TimeOfDayAt(m_dayAnimation->GetTime()) : 0.0f;
}

// Mode 1 restarts the hold timer from zero and holds with value 0. Mode 0 stores the value while a
// hold runs and otherwise just clears the hold state. Other modes are ignored.
void WorldViewImpl::SetHudIndicator(uint32_t mode, uint32_t value)
{
    if (mode == 1)
    {
        m_holdTimer.SetElapsed(0.0f);
        m_holdTimer.SetRunning(true);
        m_heldValue = 0;
        m_hudHold = 1;
        return;
    }
    if (mode != 0)
        return;
    if (m_hudHold == 1)
        m_heldValue = static_cast<int32_t>(value);
    else
        m_hudHold = 0;
}

void WorldViewImpl::ClearHudIndicator()
{
    m_hudHold = 0;
    m_holdTimer.SetRunning(false);
    m_holdTimer.SetElapsed(0.0f);
    m_heldValue = 0;
}

// The hold ends on the first update at which the timer has reached kHudHoldSeconds. The timer
// advances after the check, so the end shows on the following call.
void WorldViewImpl::UpdateHudIndicatorHold()
{
    if (m_hudHold != 1)
        return;
    if (m_holdTimer.GetElapsed() >= kHudHoldSeconds)
    {
        m_hudHold = 0;
        m_holdTimer.SetRunning(false);
        m_holdTimer.SetElapsed(0.0f);
    }
    m_holdTimer.Update();
}

// Linear search over the match's players; only the first player with the id is reported.
void WorldViewImpl::ShowPlayerLeft(uint64_t networkId)
{
    MatchFacade* match = m_context.GetMatch();
    if (match == nullptr)
        return;
    for (uint32_t i = 0; i < match->GetPlayerCount(); ++i)
    {
        const Player* player = match->GetPlayer(i);
        if (player != nullptr && player->GetNetworkId() == networkId)
        {
            m_hud.ShowPlayerLeftMessage(player->GetName());
            m_frame.RestartErrorDialogTimer();
            return;
        }
    }
}

// The application keeps fog as ColourRgb; x, y and z map to r, g and b.
void WorldViewImpl::SetFogColour(const Vector3& colour)
{
    m_app.SetFogColour(ColourRgb{colour.x, colour.y, colour.z});
}

Vector3 WorldViewImpl::GetFogColour() const
{
    const ColourRgb c = m_app.GetFogColour();
    return Vector3{c.r, c.g, c.b};
}

// Without a scene renderer nothing happens. The view's own fog texture goes with every call.
void WorldViewImpl::ApplyFog(const Vector3& colour, float start, float planeTop, float planeBottom)
{
    if (SceneRenderer* renderer = m_app.GetSceneRenderer())
        renderer->SetFog(colour, m_fogTexture, start, planeTop, planeBottom);
}

void WorldViewImpl::SetCloudColour(const Vector4& colour)
{
    if (m_cloudDeck != nullptr)
        m_cloudDeck->SetColourMultiplier(colour.x, colour.y, colour.z, colour.w);
}

// m_lights is indexed by DayLight; a light not created in set-up is skipped.
void WorldViewImpl::SetLight(DayLight light, const Vector3& colour, float intensity)
{
    LightNode* node = m_lights[light];
    if (node == nullptr)
        return;
    node->SetColour(colour);
    node->SetIntensity(intensity);
}

// Each tile contributes its anchor ± half width in x and ± half depth in z, with y flattened to 0.
// An anchor at x = 23.3 spans 11.65 to 34.95. An empty region returns a default Aabb.
Aabb WorldViewImpl::GetRegionBounds(const TileRegion& region) const
{
    Aabb box;
    for (const Tile* tile : region)
    {
        const Vector3 p = GetTileAnchorPosition(*tile);
        box.Extend(Vector3{p.x - kTileHalfWidth, 0.0f, p.z - kTileHalfDepth});
        box.Extend(Vector3{p.x + kTileHalfWidth, 0.0f, p.z + kTileHalfDepth});
    }
    return box;
}

// Compares squared distances in the xz plane only, skipping tiles without a visual. Ties keep the
// earlier tile, and null is returned when no tile has a visual.
SharedPtr<TileVisual> WorldViewImpl::NearestVisualTileInRegion(const TileRegion& region, float x,
                                                               float z) const
{
    SharedPtr<TileVisual> nearest;
    float best = 0.0f;
    for (const Tile* tile : region)
    {
        const uint32_t slot = ViewGridSlot(tile->GetPosition());
        if (slot >= m_viewGrid.Size() || !m_viewGrid[slot])
            continue;
        const Vector3 p = GetTileAnchorPosition(*tile);
        const float d = (p.x - x) * (p.x - x) + (p.z - z) * (p.z - z);
        // best starts at 0, so the !nearest test is what admits the first candidate.
        if (!nearest || d < best)
        {
            nearest = m_viewGrid[slot];
            best = d;
        }
    }
    return nearest;
}
