#pragma once

#include <cstdint>

// The input actions the game binds or asks about. Codes without a name are
// bound but never asked about, or neither.
namespace InputAction
{
enum : uint32_t
{
    Confirm = 0,
    Back = 1,
    Left = 2,
    Right = 3,
    Up = 4,
    Down = 5,
    DebugMoveX = 8,
    DebugMoveZ = 9,
    DecreaseAmount = 11,
    IncreaseAmount = 12,
    ToggleCameraView = 15,
    EndTurn = 16,
    DebugClose = 17,
    GameRoomInvite = 21,
    GameRoomSetReady = 22,
    PickThird = 26,
    PickFourth = 27,
    PickFirst = 28,
    PickSecond = 29,
    Pause = 30,
    Skip = 33,
    MouseLeft = 37,
    MouseMiddle = 38,
    MouseRight = 39,
    PanLeft = 40,
    PanRight = 41,
    PanUp = 42,
    PanDown = 43,
    Activate = 46,
    // Digit0 + n for the digit n.
    Digit0 = 47,
    Digit9 = 56,
    AmountMinimum = 57,
    AmountMaximum = 58,
    // BuildHotkey1 + n - 1 for hotkey n of 8.
    BuildHotkey1 = 59,
    BuildHotkey8 = 66,
    RangeHotkey = 68,
    ModifierControl = 72,
    ModifierShift = 73,
    ToggleFrameRate = 74,
};
} // namespace InputAction
