#pragma once
// Camera-move events: the rig travels over the ground so that a point of
// interest comes into the middle of the view.

#include "Core/SharedPtr.h"
#include "Math/Vector3.h"

class GameEvent;

// The point at height 0 on the line through point along the camera's forward
// axis; point itself when the axis runs level (y = 0).
Vector3 GroundPointInView(const Vector3& point, const Vector3& cameraForward);

// A camera move from the rig's position to the ground point in view of point,
// at the rig's height.
SharedPtr<GameEvent> MakeCameraMoveEvent(const Vector3& rigPosition, const Vector3& cameraForward,
                                         const Vector3& point);
