#pragma once
// Small records exchanged with the UI kit: the viewport of a view, rectangles,
// mouse events, the set modes of SetVariable and the hit-test kinds.

#include <cstdint>

namespace Platform
{

// Where in the render target a view draws. The movie's stage is scaled
// uniformly into the rectangle (left, top, width, height) and centred in it;
// aspectRatio is the width of one pixel over its height (1 on square pixels),
// so the stage keeps its shape on a screen with stretched pixels.
struct UiViewport
{
    uint32_t bufferWidth = 0; // size of the render target in pixels
    uint32_t bufferHeight = 0;
    int32_t left = 0;
    int32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t scissorLeft = 0;
    int32_t scissorTop = 0;
    uint32_t scissorWidth = 0;
    uint32_t scissorHeight = 0;
    float scale = 1.0f;
    float aspectRatio = 1.0f;
    uint32_t flags = 0;
};

// An axis-aligned rectangle; right and bottom are exclusive.
struct UiRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

enum class UiMouseEventKind : uint8_t
{
    Move = 1,
    Down = 2,
    Up = 3,
    Wheel = 4,
};

// A mouse event at a position in window pixels (the render target's pixels).
struct UiMouseEvent
{
    UiMouseEventKind kind = UiMouseEventKind::Move;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t button = 0; // 0 = left
    int32_t wheel = 0;
};

// How SetVariable keeps a value. Normal sets the current object only; Sticky
// (the default) also re-applies the value whenever a frame change creates the
// object again, and holds a value for an object that does not exist yet.
enum class UiSetMode : uint8_t
{
    Normal = 0,
    Sticky = 1,
};

// HitTest kinds. Bounds: inside any visible object's box. Shapes: over a
// visible drawn object. ButtonEvents: over a visible object that takes mouse
// events (buttons and shapes marked as taking the mouse).
enum class UiHitTestKind : uint8_t
{
    Bounds = 0,
    Shapes = 1,
    ButtonEvents = 2,
};

// The command names a button sends, with its instance name as the argument.
constexpr const char* kUiButtonRolledOver = "ButtonRolledOver";
constexpr const char* kUiButtonRolledOut = "ButtonRolledOut";
constexpr const char* kUiButtonPressed = "ButtonPressed";
constexpr const char* kUiButtonReleased = "ButtonReleased";
constexpr const char* kUiButtonReleasedOutside = "ButtonReleasedOutside";

} // namespace Platform
