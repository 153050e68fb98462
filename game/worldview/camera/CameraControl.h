#pragma once

#include <cstdint>

class CameraRig;

// What the camera control reads of the application's input each frame.
class CameraInput
{
public:
    virtual ~CameraInput() = default;

    // A front-end page is shown over the match.
    virtual bool IsMenuActive() const = 0;
    // The back buffer's size and the cursor in window pixels.
    virtual uint32_t GetViewWidth() const = 0;
    virtual uint32_t GetViewHeight() const = 0;
    virtual float GetCursorX() const = 0;
    virtual float GetCursorY() const = 0;
    virtual bool IsActionHeld(uint32_t action) const = 0;
    virtual bool IsActionPressed(uint32_t action) const = 0;
};

// The response curve from deflection to speed: the "CameraSettings" curve
// and the general rules' "camera_max_speed".
struct CameraCurve
{
    float width = 0.0f;
    float depth = 0.0f;
    float maxSpeed = 0.0f;
};

// CameraControl: pans the camera rig with the cursor at the window's edges
// and with the four pan actions, through the response curve, and toggles the
// camera view on its action.
class CameraControl
{
public:
    static constexpr uint32_t kActionToggleView = 15;
    static constexpr uint32_t kActionPanLeft = 40;
    static constexpr uint32_t kActionPanRight = 41;
    static constexpr uint32_t kActionPanForward = 42;
    static constexpr uint32_t kActionPanBack = 43;
    // The cursor scrolls closer than this to an edge.
    static constexpr float kEdgeMargin = 3.0f;

    // input must outlive the control.
    explicit CameraControl(CameraInput& input) : m_input(input) {}

    // One frame: mask bit 0 allows panning, bit 1 the view toggle, each only
    // where the rig's control mask allows it too.
    void Update(CameraRig& rig, uint32_t mask, const CameraCurve& curve);

    // The speed of one axis deflected by a (-2 to 2): the curve, clamped to
    // [-1, 1], times the maximum speed. A curve without width or depth gives
    // no speed.
    static float AxisSpeed(float a, const CameraCurve& curve);

private:
    CameraInput& m_input;
    bool m_reportedFlatCurve = false;
};
