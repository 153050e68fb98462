#pragma once

#include "Math/Vector3.h"

class Camera;
class RenderDeviceBase;

// Fits the level's shadow camera (an orthographic "ShadowCamera") to the part
// of the scene box that the lens sees: the shadow view keeps only its
// rotation, and the projection covers, in light space, the scene-box corners
// inside the view volume and the view volume's faces clipped to the box, with
// the depth fixed at -250 to 250. Without a shadow camera nothing happens
// (the renderer fits its own); when the light-space box comes out empty or
// flat in x or y, the previous projection stays. Returns whether the
// projection was set.
bool FitShadowCamera(const Camera& lens, RenderDeviceBase& device, const Vector3& boxMin,
                     const Vector3& boxMax, Camera* shadowCamera);
