#pragma once

#include <cstdint>

// Message numbers, parameter bits and window styles of the window layer.
// The values are the classic desktop message numbers, so engine code written
// against them (listeners testing wParam/lParam bits) works unchanged.
namespace Platform
{

// Message numbers.
constexpr uint32_t kMsgCreate = 0x0001;
constexpr uint32_t kMsgDestroy = 0x0002;
constexpr uint32_t kMsgActivate = 0x0006;
constexpr uint32_t kMsgClose = 0x0010;
constexpr uint32_t kMsgQuit = 0x0012;
constexpr uint32_t kMsgKeyDown = 0x0100;
constexpr uint32_t kMsgKeyUp = 0x0101;
constexpr uint32_t kMsgChar = 0x0102;
constexpr uint32_t kMsgSysKeyDown = 0x0104;
constexpr uint32_t kMsgSysKeyUp = 0x0105;
constexpr uint32_t kMsgSysChar = 0x0106;
constexpr uint32_t kMsgMouseMove = 0x0200;
constexpr uint32_t kMsgLeftButtonDown = 0x0201;
constexpr uint32_t kMsgLeftButtonUp = 0x0202;
constexpr uint32_t kMsgLeftButtonDoubleClick =
    0x0203; // never generated: the window class has no double clicks
constexpr uint32_t kMsgRightButtonDown = 0x0204;
constexpr uint32_t kMsgRightButtonUp = 0x0205;
constexpr uint32_t kMsgRightButtonDoubleClick = 0x0206; // never generated
constexpr uint32_t kMsgMiddleButtonDown = 0x0207;
constexpr uint32_t kMsgMiddleButtonUp = 0x0208;
constexpr uint32_t kMsgMiddleButtonDoubleClick = 0x0209; // never generated
constexpr uint32_t kMsgMouseWheel = 0x020A;

// Low word of an activation message's wParam; the high word is 1 while the window is minimised.
constexpr uint32_t kActivateInactive = 0;
constexpr uint32_t kActivateActive = 1;
constexpr uint32_t kActivateClickActive = 2;

// Key message lParam: bits 0-15 repeat count, 16-23 scan code (left 0 here),
// 24 extended key, 29 Alt held, 30 key was already down, 31 key going up.
constexpr uint32_t kKeyRepeatCountMask = 0xFFFFu;
constexpr uint32_t kKeyExtendedBit = 1u << 24;
constexpr uint32_t kKeyAltContextBit = 1u << 29;
constexpr uint32_t kKeyPreviousStateBit = 1u << 30;
constexpr uint32_t kKeyTransitionBit = 1u << 31;

// Mouse message wParam flags (the low word of a wheel message's wParam).
constexpr uint32_t kMouseFlagLeft = 0x0001;
constexpr uint32_t kMouseFlagRight = 0x0002;
constexpr uint32_t kMouseFlagShift = 0x0004;
constexpr uint32_t kMouseFlagControl = 0x0008;
constexpr uint32_t kMouseFlagMiddle = 0x0010;

// One wheel notch, in the high word of a wheel message's wParam.
constexpr int kWheelDelta = 120;

// Window styles: a fixed-size captioned window with a system menu and a
// minimise box, and a borderless full-screen popup.
constexpr uint32_t kStyleWindowed = 0x10CA0000u;
constexpr uint32_t kStyleFullScreen = 0x90000000u;

// Mouse message lParam: client x in the low word, client y in the high word, both signed.
constexpr uint32_t PackPoint(int x, int y)
{
    return (static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFFu);
}
constexpr int PointX(uint32_t lParam)
{
    return static_cast<int16_t>(lParam & 0xFFFFu);
}
constexpr int PointY(uint32_t lParam)
{
    return static_cast<int16_t>(lParam >> 16);
}
// The signed wheel delta in the high word of a wheel message's wParam.
constexpr int WheelDeltaOf(uint32_t wParam)
{
    return static_cast<int16_t>(wParam >> 16);
}

} // namespace Platform
