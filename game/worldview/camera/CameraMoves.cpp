/*
 * Builds camera-move events that slide the rig level over the ground until a point of interest
 * lies on the camera's forward axis.
 */
#include "game/worldview/camera/CameraMoves.h"

#include "game/match/events/CameraMoveEvent.h"

Vector3 GroundPointInView(const Vector3& point, const Vector3& cameraForward)
{
    if (cameraForward.y == 0.0f)
        return point;
    // Forward (0,-1,1) and point (10,5,0) give (10,0,5).
    return point - cameraForward * (point.y / cameraForward.y);
}

SharedPtr<GameEvent> MakeCameraMoveEvent(const Vector3& rigPosition, const Vector3& cameraForward,
                                         const Vector3& point)
{
    const Vector3 ground = GroundPointInView(point, cameraForward);
    return SharedPtr<GameEvent>(new CameraMoveEvent(rigPosition, Vector3{ground.x, rigPosition.y, ground.z}));
}
