/*
 * Turns the cursor's closeness to the window edges and the held pan actions into a target pan
 * velocity for the rig, shaped by the response curve, and toggles the rig's view on a press.
 * Update does nothing while a menu is shown. A curve without width or depth is reported once to
 * stderr and leaves the target unset, so the rig slows to rest.
 */
#include "game/worldview/camera/CameraControl.h"

#include "game/worldview/camera/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
bool CurvePans(const CameraCurve& curve)
{
    return curve.width > 0.0f && curve.depth > 0.0f;
}
} // namespace

float CameraControl::AxisSpeed(float a, const CameraCurve& curve)
{
    if (!CurvePans(curve))
        return 0.0f;
    // A power curve that keeps the sign of a. Width 2 and depth 2 with a = 1 give (1/2)^2 = 0.25
    // of maxSpeed; a = -2 gives -1.
    const float v =
        a >= 0.0f ? std::pow(a / curve.width, curve.depth) : -std::pow(-a / curve.width, curve.depth);
    return std::clamp(v, -1.0f, 1.0f) * curve.maxSpeed;
}

void CameraControl::Update(CameraRig& rig, uint32_t mask, const CameraCurve& curve)
{
    if (m_input.IsMenuActive())
        return;
    const uint32_t allowed = mask & rig.GetControlMask();
    if ((allowed & CameraRig::kControlPan) != 0)
    {
        if (!CurvePans(curve))
        {
            if (!m_reportedFlatCurve)
            {
                std::fprintf(
                    stderr,
                    "camera: the pan curve (width %g, depth %g) has no width or depth; the camera does "
                    "not pan\n",
                    static_cast<double>(curve.width), static_cast<double>(curve.depth));
                m_reportedFlatCurve = true;
            }
        }
        else
        {
            const float width = static_cast<float>(m_input.GetViewWidth());
            const float height = static_cast<float>(m_input.GetViewHeight());
            const float x = m_input.GetCursorX();
            const float y = m_input.GetCursorY();
            float dx = 0.0f;
            float dz = 0.0f;
            // The edge and the action add up, so each axis runs from -2 to 2.
            if (x < kEdgeMargin)
                dx -= 1.0f;
            if (x > width - kEdgeMargin)
                dx += 1.0f;
            // The top edge moves the view forward, towards +z.
            if (y < kEdgeMargin)
                dz += 1.0f;
            if (y > height - kEdgeMargin)
                dz -= 1.0f;
            if (m_input.IsActionHeld(kActionPanLeft))
                dx -= 1.0f;
            if (m_input.IsActionHeld(kActionPanRight))
                dx += 1.0f;
            if (m_input.IsActionHeld(kActionPanForward))
                dz += 1.0f;
            if (m_input.IsActionHeld(kActionPanBack))
                dz -= 1.0f;
            rig.SetTargetVelocity(AxisSpeed(dx, curve), AxisSpeed(dz, curve));
        }
    }
    // Blocked while a view animation plays, so a press during a change is dropped.
    if ((allowed & CameraRig::kControlViewToggle) != 0 && !rig.IsViewChanging() &&
        m_input.IsActionPressed(kActionToggleView))
        rig.ToggleView();
}
