/*
 * Maps SDL scancodes to the window layer's virtual keys. TranslateScancode handles the contiguous
 * runs (letters, digit row, F1 to F24, keypad digits and point) by arithmetic on the scancode, and
 * looks every other key up in kRows. A scancode found in neither place gives an empty KeyCode.
 * MessageKeyOf then turns sided modifiers into the generic codes that key messages carry.
 */
#include "platform/window/ScancodeTable.h"

#include "platform/window/VirtualKeys.h"

#include <SDL.h>

namespace Platform
{

namespace
{

// One key that the arithmetic runs don't cover; extended sets the extended-key bit in that key's
// messages.
struct Row
{
    SDL_Scancode scancode;
    int virtualKey;
    bool extended;
};

// Keys outside the letter, digit, F-key and keypad-digit runs.
constexpr Row kRows[] = {
    {SDL_SCANCODE_RETURN, kKeyEnter, false},
    {SDL_SCANCODE_ESCAPE, kKeyEscape, false},
    {SDL_SCANCODE_BACKSPACE, kKeyBackspace, false},
    {SDL_SCANCODE_TAB, kKeyTab, false},
    {SDL_SCANCODE_SPACE, kKeySpace, false},
    {SDL_SCANCODE_MINUS, kKeyMinus, false},
    {SDL_SCANCODE_EQUALS, kKeyEquals, false},
    {SDL_SCANCODE_LEFTBRACKET, kKeyLeftBracket, false},
    {SDL_SCANCODE_RIGHTBRACKET, kKeyRightBracket, false},
    {SDL_SCANCODE_BACKSLASH, kKeyBackslash, false},
    {SDL_SCANCODE_NONUSHASH, kKeyBackslash, false},
    {SDL_SCANCODE_SEMICOLON, kKeySemicolon, false},
    {SDL_SCANCODE_APOSTROPHE, kKeyApostrophe, false},
    {SDL_SCANCODE_GRAVE, kKeyGrave, false},
    {SDL_SCANCODE_COMMA, kKeyComma, false},
    {SDL_SCANCODE_PERIOD, kKeyPeriod, false},
    {SDL_SCANCODE_SLASH, kKeySlash, false},
    {SDL_SCANCODE_CAPSLOCK, kKeyCapsLock, false},
    {SDL_SCANCODE_PRINTSCREEN, kKeyPrintScreen, true},
    {SDL_SCANCODE_SCROLLLOCK, kKeyScrollLock, false},
    {SDL_SCANCODE_PAUSE, kKeyPause, false},
    {SDL_SCANCODE_INSERT, kKeyInsert, true},
    {SDL_SCANCODE_HOME, kKeyHome, true},
    {SDL_SCANCODE_PAGEUP, kKeyPageUp, true},
    {SDL_SCANCODE_DELETE, kKeyDelete, true},
    {SDL_SCANCODE_END, kKeyEnd, true},
    {SDL_SCANCODE_PAGEDOWN, kKeyPageDown, true},
    {SDL_SCANCODE_RIGHT, kKeyRight, true},
    {SDL_SCANCODE_LEFT, kKeyLeft, true},
    {SDL_SCANCODE_DOWN, kKeyDown, true},
    {SDL_SCANCODE_UP, kKeyUp, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, kKeyNumLock, true},
    {SDL_SCANCODE_KP_DIVIDE, kKeyPadDivide, true},
    {SDL_SCANCODE_KP_MULTIPLY, kKeyPadMultiply, false},
    {SDL_SCANCODE_KP_MINUS, kKeyPadSubtract, false},
    {SDL_SCANCODE_KP_PLUS, kKeyPadAdd, false},
    {SDL_SCANCODE_KP_ENTER, kKeyEnter, true},
    {SDL_SCANCODE_KP_COMMA, kKeyPadSeparator, false},
    {SDL_SCANCODE_NONUSBACKSLASH, kKeyNonUsBackslash, false},
    {SDL_SCANCODE_APPLICATION, kKeyMenu, true},
    {SDL_SCANCODE_LCTRL, kKeyLeftControl, false},
    {SDL_SCANCODE_LSHIFT, kKeyLeftShift, false},
    {SDL_SCANCODE_LALT, kKeyLeftAlt, false},
    {SDL_SCANCODE_LGUI, kKeyLeftSystem, true},
    {SDL_SCANCODE_RCTRL, kKeyRightControl, true},
    {SDL_SCANCODE_RSHIFT, kKeyRightShift, false},
    {SDL_SCANCODE_RALT, kKeyRightAlt, true},
    {SDL_SCANCODE_RGUI, kKeyRightSystem, true},
};

// Keypad 1-9, 0 and the decimal point in SDL's scancode order, with their
// Num Lock on and Num Lock off keys.
struct PadRow
{
    // The code a pad key reports depends on Num Lock: numLockOn is the keypad digit or decimal,
    // numLockOff the navigation key it doubles as.
    int numLockOn;
    int numLockOff;
};
// Indexed by scancode minus SDL_SCANCODE_KP_1, so the entries must follow SDL's keypad scancode
// order exactly.
constexpr PadRow kPadRows[] = {
    {kKeyPad0 + 1, kKeyEnd},  {kKeyPad0 + 2, kKeyDown},     {kKeyPad0 + 3, kKeyPageDown},
    {kKeyPad0 + 4, kKeyLeft}, {kKeyPad0 + 5, kKeyClear},    {kKeyPad0 + 6, kKeyRight},
    {kKeyPad0 + 7, kKeyHome}, {kKeyPad0 + 8, kKeyUp},       {kKeyPad0 + 9, kKeyPageUp},
    {kKeyPad0, kKeyInsert},   {kKeyPadDecimal, kKeyDelete},
};
// Ties the table's length to the scancode span it is indexed by, so the keypad lookup can't read
// past its end.
static_assert(SDL_SCANCODE_KP_PERIOD - SDL_SCANCODE_KP_1 + 1 == sizeof(kPadRows) / sizeof(kPadRows[0]));

} // namespace

KeyCode TranslateScancode(int scancode, bool numLock)
{
    // Letters are contiguous in both numberings, so SDL_SCANCODE_C, two past A, gives kKeyLetterA
    // + 2 = 0x43.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return {kKeyLetterA + (scancode - SDL_SCANCODE_A), false};
    // SDL orders the digit row 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return {kKeyDigit0 + 1 + (scancode - SDL_SCANCODE_1), false};
    // Example: SDL_SCANCODE_3 gives kKeyDigit0 + 1 + 2 = 0x33. SDL puts 0 after 9, so 0 is handled
    // on its own.
    if (scancode == SDL_SCANCODE_0)
        return {kKeyDigit0, false};
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return {kKeyF1 + (scancode - SDL_SCANCODE_F1), false};
    // F13 to F24 are a separate SDL run but continue the virtual keys after F12, so F13 gives
    // kKeyF1 + 12 = 0x7C.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return {kKeyF1 + 12 + (scancode - SDL_SCANCODE_F13), false};
    // SDL_SCANCODE_KP_4 is index 3: it gives kKeyPad0 + 4 with Num Lock on and kKeyLeft with it
    // off. Neither result is extended.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD)
    {
        const PadRow& row = kPadRows[scancode - SDL_SCANCODE_KP_1];
        return {numLock ? row.numLockOn : row.numLockOff, false};
    }
    // Linear search in which the first matching row wins. Virtual keys may repeat: non-US hash and
    // backslash both give kKeyBackslash, and keypad Enter differs from main Enter only by its
    // extended bit.
    for (const Row& row : kRows)
    {
        if (row.scancode == scancode)
            return {row.virtualKey, row.extended};
    }
    // A key with no entry gives virtual key 0 without the extended bit.
    return {};
}

// Only the six sided Shift, Control and Alt codes are folded. The left and right system keys, and
// every other key, pass through unchanged.
int MessageKeyOf(int virtualKey)
{
    switch (virtualKey)
    {
    case kKeyLeftShift:
    case kKeyRightShift:
        return kKeyShift;
    case kKeyLeftControl:
    case kKeyRightControl:
        return kKeyControl;
    case kKeyLeftAlt:
    case kKeyRightAlt:
        return kKeyAlt;
    default:
        return virtualKey;
    }
}

} // namespace Platform
