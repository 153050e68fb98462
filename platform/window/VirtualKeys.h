#pragma once

// Virtual-key codes of the window layer. The values are the classic desktop
// virtual-key numbers; key messages carry them in wParam and the asynchronous
// key state is asked with them. Letters and digits are their ASCII capitals.
namespace Platform
{

constexpr int kKeyBackspace = 0x08;
constexpr int kKeyTab = 0x09;
constexpr int kKeyClear = 0x0C; // keypad 5 with Num Lock off
constexpr int kKeyEnter = 0x0D;
constexpr int kKeyShift = 0x10;   // either Shift
constexpr int kKeyControl = 0x11; // either Control
constexpr int kKeyAlt = 0x12;     // either Alt
constexpr int kKeyPause = 0x13;
constexpr int kKeyCapsLock = 0x14;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = 0x20;
constexpr int kKeyPageUp = 0x21;
constexpr int kKeyPageDown = 0x22;
constexpr int kKeyEnd = 0x23;
constexpr int kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
constexpr int kKeyPrintScreen = 0x2C;
constexpr int kKeyInsert = 0x2D;
constexpr int kKeyDelete = 0x2E;
constexpr int kKeyDigit0 = 0x30;  // '0' to '9' are 0x30 to 0x39
constexpr int kKeyLetterA = 0x41; // 'A' to 'Z' are 0x41 to 0x5A
constexpr int kKeyLeftSystem = 0x5B;
constexpr int kKeyRightSystem = 0x5C;
constexpr int kKeyMenu = 0x5D; // the applications (context menu) key
constexpr int kKeyPad0 = 0x60; // keypad 0 to 9 are 0x60 to 0x69
constexpr int kKeyPadMultiply = 0x6A;
constexpr int kKeyPadAdd = 0x6B;
constexpr int kKeyPadSeparator = 0x6C;
constexpr int kKeyPadSubtract = 0x6D;
constexpr int kKeyPadDecimal = 0x6E;
constexpr int kKeyPadDivide = 0x6F;
constexpr int kKeyF1 = 0x70; // F1 to F24 are 0x70 to 0x87
constexpr int kKeyF4 = 0x73;
constexpr int kKeyF10 = 0x79;
constexpr int kKeyNumLock = 0x90;
constexpr int kKeyScrollLock = 0x91;
constexpr int kKeyLeftShift = 0xA0;
constexpr int kKeyRightShift = 0xA1;
constexpr int kKeyLeftControl = 0xA2;
constexpr int kKeyRightControl = 0xA3;
constexpr int kKeyLeftAlt = 0xA4;
constexpr int kKeyRightAlt = 0xA5;
constexpr int kKeySemicolon = 0xBA;    // ;:
constexpr int kKeyEquals = 0xBB;       // =+
constexpr int kKeyComma = 0xBC;        // ,<
constexpr int kKeyMinus = 0xBD;        // -_
constexpr int kKeyPeriod = 0xBE;       // .>
constexpr int kKeySlash = 0xBF;        // /?
constexpr int kKeyGrave = 0xC0;        // `~
constexpr int kKeyLeftBracket = 0xDB;  // [{
constexpr int kKeyBackslash = 0xDC;    // \|
constexpr int kKeyRightBracket = 0xDD; // ]}
constexpr int kKeyApostrophe = 0xDE;   // '"
constexpr int kKeyOem8 = 0xDF;
constexpr int kKeyNonUsBackslash = 0xE2; // the extra key next to left Shift

constexpr int kVirtualKeyCount = 256;

} // namespace Platform
