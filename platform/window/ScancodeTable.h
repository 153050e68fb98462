#pragma once

namespace Platform
{

// The virtual key a physical key reports, and whether its messages carry the
// extended-key bit (the navigation block, right Control and Alt, keypad Enter
// and Divide, Num Lock, Print Screen and the system keys).
struct KeyCode
{
    int virtualKey = 0; // 0: the key has no virtual key and is ignored
    bool extended = false;
};

// Translates an SDL scancode (a physical key position, independent of the
// keyboard layout) into its virtual key. With Num Lock off the keypad digits
// and decimal point report the navigation keys they double as, not extended.
KeyCode TranslateScancode(int scancode, bool numLock);

// The virtual key that key messages carry for a sided modifier: the generic
// Shift, Control or Alt code (the side is told by the extended bit); any
// other key is returned unchanged.
int MessageKeyOf(int virtualKey);

} // namespace Platform
