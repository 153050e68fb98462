/*
 * Maps control names to integer codes in two function-static hash tables, one for buttons and one
 * for axes. The tables are keyed by StringId. Every lookup first calls BuildIfEmpty, so the tables
 * fill on first use. The button table holds the pad names and the keyboard names side by side with
 * overlapping codes. The registration order gives the keyboard the gapless codes 0 to 105.
 */
#include "game/ui/input/ControlNames.h"

#include "Core/HashMap.h"

namespace
{
// These get codes 0 to 13 in array order.
const char* const kPadButtons[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "start",
    "dpad_up",
    "dpad_down",
    "dpad_left",
    "dpad_right",
    "thumbstick_left",
    "thumbstick_right",
    "shoulder_left",
    "shoulder_right",
};

// These get axis codes 0 to 5 in array order.
const char* const kPadAxes[] = {
    "trigger_left",      "trigger_right",      "thumbstick_left_x",
    "thumbstick_left_y", "thumbstick_right_x", "thumbstick_right_y",
};

// Keyboard key names by code, where they are not built from a range.
const char* const kKeysFrom0[] = {
    "backspace", "tab",         "enter",      "pause",       "capslock", "esc",
    "spacebar",  "page_up",     "page_down",  "end",         "home",     "left_arrow",
    "up_arrow",  "right_arrow", "down_arrow", "printscreen", "insert",   "delete",
};
// These get codes 54 to 56.
const char* const kKeysFrom54[] = {"left_windows", "right_windows", "applications"};
// These get codes 67 to 72.
const char* const kKeysFrom67[] = {"multiply", "add", "separator", "subtract", "decimal", "divide"};
// These get codes 85 to 92.
const char* const kKeysFrom85[] = {
    "numlock",      "scrolllock",    "left_shift", "right_shift",
    "left_control", "right_control", "left_alt",   "right_alt",
};
// These get codes 101 to 105.
const char* const kKeysFrom101[] = {"plus", "comma", "minus", "period", "numpad_enter"};

struct Tables
{
    HashMap<StringId, int32_t> buttons;
    HashMap<StringId, int32_t> axes;
};

// There is one instance for the program, shared by every lookup and built on the first call.
Tables& GetTables()
{
    static Tables tables;
    return tables;
}

// The key is the StringId of the prefix followed by the name, so "keyboard_" and "a" give
// "keyboard_a".
void AddName(HashMap<StringId, int32_t>& table, const char* prefix, const String& name, int32_t code)
{
    table.Insert(MakeStringId(String::Concat(String(prefix), name)), code);
}

// Codes run on from firstCode in array order. For example, kKeysFrom54 gives left_windows 54,
// right_windows 55 and applications 56.
template <size_t N>
void AddNames(HashMap<StringId, int32_t>& table, const char* prefix, const char* const (&names)[N],
              int32_t firstCode)
{
    for (size_t i = 0; i < N; ++i)
        AddName(table, prefix, String(names[i]), firstCode + static_cast<int32_t>(i));
}

void RegisterControlNames(HashMap<StringId, int32_t>& table)
{
    AddNames(table, "xbox360_", kPadButtons, 0);
    const char* const keyboard = "keyboard_";
    AddNames(table, keyboard, kKeysFrom0, 0);
    // "keyboard_0" gets 18 and "keyboard_9" gets 27. The letters then take 28 ("a") to 53 ("z").
    for (int32_t digit = 0; digit < 10; ++digit)
        AddName(table, keyboard, String(static_cast<char>('0' + digit)), 18 + digit);
    for (int32_t letter = 0; letter < 26; ++letter)
        AddName(table, keyboard, String(static_cast<char>('a' + letter)), 28 + letter);
    AddNames(table, keyboard, kKeysFrom54, 54);
    // "keyboard_numpad0" gets 57 and "keyboard_numpad9" gets 66.
    for (int32_t digit = 0; digit < 10; ++digit)
        AddName(table, keyboard,
                String::ConcatCString(String("numpad"), String(static_cast<char>('0' + digit)).CStr()),
                57 + digit);
    AddNames(table, keyboard, kKeysFrom67, 67);
    for (int32_t key = 1; key <= 12; ++key)
    {
        // This builds a one- or two-digit name. Key 7 gives "7", and key 12 gives '1', '2', which
        // is "12". So f1 gets 73 and f12 gets 84.
        const char number[3] = {key < 10 ? static_cast<char>('0' + key) : '1',
                                key < 10 ? '\0' : static_cast<char>('0' + key - 10), '\0'};
        AddName(table, keyboard, String::ConcatCString(String("f"), number), 72 + key);
    }
    AddNames(table, keyboard, kKeysFrom85, 85);
    // "keyboard_oem1" gets 93 and "keyboard_oem8" gets 100.
    for (int32_t oem = 1; oem <= 8; ++oem)
        AddName(table, keyboard,
                String::ConcatCString(String("oem"), String(static_cast<char>('0' + oem)).CStr()), 92 + oem);
    AddNames(table, keyboard, kKeysFrom101, 101);
}

void BuildIfEmpty()
{
    // Only the button table is checked, since BuildControlNameTables fills both tables together.
    if (IsControlNameTableEmpty())
        BuildControlNameTables();
}

// A name the table lacks gives -1.
int32_t Lookup(const HashMap<StringId, int32_t>& table, StringId name)
{
    const int32_t* code = table.Find(name);
    return code != nullptr ? *code : -1;
}
} // namespace

void BuildControlNameTables()
{
    Tables& tables = GetTables();
    RegisterControlNames(tables.buttons);
    AddNames(tables.axes, "xbox360_", kPadAxes, 0);
}

bool IsControlNameTableEmpty()
{
    return GetTables().buttons.Count() == 0;
}

int32_t GetButtonCode(StringId name)
{
    BuildIfEmpty();
    return Lookup(GetTables().buttons, name);
}

int32_t GetAxisCode(StringId name)
{
    BuildIfEmpty();
    return Lookup(GetTables().axes, name);
}

ControlKind GetControlKind(StringId name)
{
    BuildIfEmpty();
    // Axes are checked first. No name is in both tables, so the order decides nothing for the
    // names held.
    if (GetTables().axes.Contains(name))
        return kControlAxis;
    if (GetTables().buttons.Contains(name))
        return kControlButton;
    return kControlUnknown;
}

String GetInfoBarButtonName(int32_t index)
{
    static const char* const kNames[] = {"Circle", "Cross", "Square", "Triangle", "Start"};
    // Indices outside 0 to 4 give an empty string.
    if (index < 0 || index >= 5)
        return String();
    return String(kNames[index]);
}
