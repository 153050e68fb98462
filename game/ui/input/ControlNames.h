#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/StringId.h"

// The names of the controls an input configuration may bind: the pad buttons
// ("xbox360_a" 0 ... "xbox360_shoulder_right" 13) and the keyboard keys
// ("keyboard_backspace" 0 ... "keyboard_numpad_enter" 105, the keyboard
// device's key codes) in one button table, the pad axes
// ("xbox360_trigger_left" 0 ... "xbox360_thumbstick_right_y" 5) in the axis
// table. Pad and keyboard codes overlap; the name says which device.

// What a control name names.
enum ControlKind : int32_t
{
    kControlUnknown = 0,
    kControlAxis = 1,
    kControlButton = 2,
};

// Fills both tables (the lookups below do so on first use).
void BuildControlNameTables();
bool IsControlNameTableEmpty();

// The code of a known button or axis name; -1 for a name the table does not
// hold (callers ask GetControlKind first).
int32_t GetButtonCode(StringId name);
int32_t GetAxisCode(StringId name);
ControlKind GetControlKind(StringId name);

// The info bar's name of pad button index: 0 "Circle", 1 "Cross", 2
// "Square", 3 "Triangle", 4 "Start"; empty for any other.
String GetInfoBarButtonName(int32_t index);
