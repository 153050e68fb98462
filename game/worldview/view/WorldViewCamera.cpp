// The world view's camera: the rig's shake and motion each frame, the
// player's control of it, the shadow camera's fit before each draw, and
// picking through the match's collision world.

#include "game/worldview/view/WorldViewImpl.h"

#include "Rendering/Renderer/SceneRenderer.h"
#include "Scene/PerspectiveCameraNode.h"
#include "game/match/board/MapGrid.h"
#include "game/match/play/PlayerViewTile.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/worldview/camera/CameraMoves.h"
#include "game/worldview/camera/ScreenPicking.h"
#include "game/worldview/camera/ScreenProjection.h"
#include "game/worldview/camera/ShadowCameraFit.h"

namespace
{
// The height range of the scene box the shadow camera covers.
constexpr float kShadowBoxBottom = -140.0f;
constexpr float kShadowBoxTop = 50.0f;
} // namespace

// Without loaded general properties, both the rig's maximum acceleration and the curve's maximum
// speed are 0. The curve comes from the application, but its maximum speed is always overwritten
// here. A control is made only when the application gives input, so without input
// UpdateCameraControl never steers.
void WorldViewImpl::SetupCamera()
{
    const bool rules = GeneralProperties::GetLoaded() != nullptr;
    m_rig = OwnerPtr<CameraRig>(
        new CameraRig(m_context, m_cameraRig, rules ? GeneralProperties::GetCameraMaxAcceleration() : 0.0f));
    m_cameraCurve = m_app.GetCameraCurve();
    m_cameraCurve.maxSpeed = rules ? GeneralProperties::GetCameraMaxSpeed() : 0.0f;
    if (CameraInput* input = m_app.GetCameraInput())
        m_cameraControl = OwnerPtr<CameraControl>(new CameraControl(*input));
}

void WorldViewImpl::UpdateCameraControl(uint32_t mask)
{
    if (!m_rig || !m_cameraControl)
        return;
    // The stored control mask goes to the rig on every call, before the control reads the input
    // with the mask passed in.
    m_rig->SetControlMask(static_cast<uint32_t>(m_cameraControlMask));
    m_cameraControl->Update(*m_rig, mask, m_cameraCurve);
}

void WorldViewImpl::UpdateCameraShake()
{
    if (m_rig)
        m_rig->UpdateShake();
}

void WorldViewImpl::UpdateCameraMotion()
{
    if (!m_rig)
        return;
    // The rig gets the current scene box before it moves, so its motion uses this frame's box.
    m_rig->SetSceneBox(m_sceneBox);
    m_rig->UpdateMotion();
}

void WorldViewImpl::FitShadowCamera()
{
    SceneRenderer* renderer = m_app.GetSceneRenderer();
    RenderDevice* device = m_app.GetRenderDevice();
    // Only a level with its own "ShadowCamera" is fitted here; otherwise the
    // renderer fits its own shadow camera.
    if (renderer == nullptr || device == nullptr || m_camera == nullptr || !m_sceneBox.IsValid())
        return;
    // The box keeps the scene's x and z extent, but its height is always fixed. For example, a
    // scene box from (-100, 0, -80) to (100, 30, 80) gives a low corner of (-100, -140, -80) and a
    // high corner of (100, 50, 80).
    const Vector3 low{m_sceneBox.Min().x, kShadowBoxBottom, m_sceneBox.Min().z};
    const Vector3 high{m_sceneBox.Max().x, kShadowBoxTop, m_sceneBox.Max().z};
    ::FitShadowCamera(*m_camera->GetCamera(), *device, low, high, renderer->GetShadowCameraOverride());
}

// Returns kPickNothing without a camera or device. Otherwise it casts through the match's physics
// world with the optional filter, and the column and row outputs come from that pick.
int32_t WorldViewImpl::PickAtScreenPoint(float x, float y, uint32_t& column, uint32_t& row,
                                         const CollisionFilter* filter) const
{
    RenderDevice* device = m_app.GetRenderDevice();
    if (m_camera == nullptr || device == nullptr)
        return kPickNothing;
    return ::PickAtScreenPoint(x, y, *m_camera, *device, column, row, m_context.GetPhysicsWorld(), filter);
}

// Projects the tile's anchor plus the offset through the camera's view-projection. Points behind
// the camera (w <= 0) are rejected. Points beside the picture are not rejected and give u or v
// outside 0..1. For example, x/w = 0.5 and y/w = 0.5 give u = 0.75 and v = 0.25.
bool WorldViewImpl::ProjectTileToView(const Tile& tile, const Vector3& offset, float& u, float& v) const
{
    if (m_camera == nullptr)
        return false;
    Matrix4 viewProjection;
    CameraViewProjection(viewProjection, *m_camera);
    const Vector3 point = GetTileAnchorPosition(tile) + offset;
    const Vector4 clip = viewProjection.Transform(Vector4(point, 1.0f));
    if (clip.w <= 0.0f)
        return false;
    u = (clip.x / clip.w + 1.0f) * 0.5f;
    v = (1.0f - clip.y / clip.w) * 0.5f;
    return true;
}

Vector3 WorldViewImpl::GetCameraDirection() const
{
    CameraAccess camera;
    camera.Set(m_camera);
    return camera.GetForward();
}

// Empty without a match or map grid. The visual that FindPlayerViewTile returns is matched by
// address against each slot of the view grid in turn. Empty when nothing is found or no slot
// matches.
SharedPtr<VisualTile> WorldViewImpl::FindFocusTileOfPlayer(uint32_t playerIndex) const
{
    const MatchFacade* match = m_context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (grid == nullptr)
        return SharedPtr<VisualTile>();
    const SharedPtr<TileVisual> found = FindPlayerViewTile(*grid, playerIndex, *this);
    // The scene answers with one of this view's own visuals; its slot holds
    // it as the visual tile it is.
    for (const SharedPtr<VisualTile>& visual : m_viewGrid)
    {
        if (found && static_cast<const TileVisual*>(visual.Get()) == found.Get())
            return visual;
    }
    return SharedPtr<VisualTile>();
}

// No event when the player has no focus tile. Otherwise the move starts from the rig's current
// position and look direction and ends at the focus tile's anchor.
SharedPtr<GameEvent> WorldViewImpl::MakeCameraMoveToPlayer(uint32_t playerIndex) const
{
    const SharedPtr<VisualTile> focus = FindFocusTileOfPlayer(playerIndex);
    if (!focus)
        return SharedPtr<GameEvent>();
    return MakeCameraMoveEvent(GetCameraRigPosition(), GetCameraDirection(), focus->GetAnchorPosition());
}

// Needs no visual lookup: the target is computed from the tile itself, so it works for any tile.
SharedPtr<GameEvent> WorldViewImpl::MakeCameraMoveToTile(const Tile& tile) const
{
    return MakeCameraMoveEvent(GetCameraRigPosition(), GetCameraDirection(), GetTileAnchorPosition(tile));
}
