/*
 * Builds the default binding table at compile time as a fixed array plus a count, and exposes the
 * used part as a span. InstallDefaultKeyBindings copies each entry into a DeviceMapping: single
 * controls are bound directly, and two-control entries become chords. One key may serve several
 * actions and one action several keys; entries are installed in table order.
 */
#include "game/app/input/DefaultKeyBindings.h"

#include "Input/DeviceMapping.h"
#include "Input/InputChord.h"

namespace
{

// Keyboard key ids.
constexpr uint32_t kKeyEnter = 2;
constexpr uint32_t kKeyEscape = 5;
constexpr uint32_t kKeySpace = 6;
constexpr uint32_t kKeyPageUp = 7;
constexpr uint32_t kKeyPageDown = 8;
constexpr uint32_t kKeyEnd = 9;
constexpr uint32_t kKeyHome = 10;
constexpr uint32_t kKeyLeft = 11;
constexpr uint32_t kKeyUp = 12;
constexpr uint32_t kKeyRight = 13;
constexpr uint32_t kKeyDown = 14;
// The digit loops add 0 to 9 to this id and to kKeyPad0, so both digit rows must have consecutive
// ids.
constexpr uint32_t kKeyDigit0 = 18;
constexpr uint32_t kKeyA = 28;
constexpr uint32_t kKeyC = 30;
constexpr uint32_t kKeyD = 31;
constexpr uint32_t kKeyE = 32;
constexpr uint32_t kKeyF = 33;
constexpr uint32_t kKeyR = 45;
constexpr uint32_t kKeyS = 46;
constexpr uint32_t kKeyW = 50;
constexpr uint32_t kKeyPad0 = 57;
constexpr uint32_t kKeyPadPlus = 68;
constexpr uint32_t kKeyPadMinus = 70;
// The function-key loop adds 0 to 8 to this id, so F1 to F9 must have consecutive ids.
constexpr uint32_t kKeyF1 = 73;
constexpr uint32_t kKeyF11 = 83;
constexpr uint32_t kKeyLeftShift = 87;
constexpr uint32_t kKeyRightShift = 88;
constexpr uint32_t kKeyLeftControl = 89;
constexpr uint32_t kKeyRightControl = 90;
constexpr uint32_t kKeyPlus = 101;
constexpr uint32_t kKeyMinus = 103;

constexpr InputControl Key(uint32_t id)
{
    return {DeviceKind::Keyboard, id};
}

constexpr InputControl MouseButton(uint32_t id)
{
    return {DeviceKind::Mouse, id};
}

// The control is stored in both slots so the array is fully set; a controlCount of 1 makes
// installation read only the first slot.
constexpr DefaultKeyBinding One(uint32_t action, InputControl control)
{
    return {action, 1, {control, control}};
}

constexpr DefaultKeyBinding Chord(uint32_t action, InputControl first, InputControl second)
{
    return {action, 2, {first, second}};
}

// The table holds 71 entries at present. Going past 80 would index beyond the array, which the
// compile-time evaluation rejects.
constexpr size_t kMaxBindings = 80;

struct BindingTable
{
    DefaultKeyBinding bindings[kMaxBindings];
    size_t count;
};

constexpr BindingTable MakeDefaultBindings()
{
    // Empty braces zero every slot, including the unused ones past count.
    BindingTable built{};
    auto& table = built.bindings;
    size_t n = 0;
    // Several keys serve more than one action: F11 serves 17 and 69, C serves 6 and 68, the arrow
    // keys serve 2 to 5 and 40 to 43, and Escape serves 1, 30 and 33.
    table[n++] = One(17, Key(kKeyF11));
    table[n++] = One(6, Key(kKeyC));
    table[n++] = One(7, Key(kKeyF));
    table[n++] = One(4, Key(kKeyUp));
    table[n++] = One(5, Key(kKeyDown));
    table[n++] = One(2, Key(kKeyLeft));
    table[n++] = One(3, Key(kKeyRight));
    table[n++] = One(37, MouseButton(0));
    table[n++] = One(38, MouseButton(1));
    table[n++] = One(39, MouseButton(2));
    table[n++] = One(40, Key(kKeyA));
    table[n++] = One(41, Key(kKeyD));
    table[n++] = One(42, Key(kKeyW));
    table[n++] = One(43, Key(kKeyS));
    table[n++] = One(40, Key(kKeyLeft));
    table[n++] = One(41, Key(kKeyRight));
    table[n++] = One(42, Key(kKeyUp));
    table[n++] = One(43, Key(kKeyDown));
    table[n++] = One(15, Key(kKeySpace));
    table[n++] = One(1, Key(kKeyEscape));
    table[n++] = One(30, Key(kKeyEscape));
    table[n++] = One(46, Key(kKeyEnter));
    // Either control key together with R triggers action 74, so two chords are listed.
    table[n++] = Chord(74, Key(kKeyLeftControl), Key(kKeyR));
    table[n++] = Chord(74, Key(kKeyRightControl), Key(kKeyR));
    // Digit keys map to actions 47 to 56: key id kKeyDigit0 + 3, which is 21, gives action 50. The
    // keypad row maps to the same actions.
    for (uint32_t digit = 0; digit < 10; ++digit)
        table[n++] = One(47 + digit, Key(kKeyDigit0 + digit));
    for (uint32_t digit = 0; digit < 10; ++digit)
        table[n++] = One(47 + digit, Key(kKeyPad0 + digit));
    table[n++] = One(11, Key(kKeyMinus));
    table[n++] = One(11, Key(kKeyPadMinus));
    table[n++] = One(12, Key(kKeyPlus));
    table[n++] = One(12, Key(kKeyPadPlus));
    table[n++] = One(11, Key(kKeyPageDown));
    table[n++] = One(12, Key(kKeyPageUp));
    table[n++] = One(57, Key(kKeyHome));
    table[n++] = One(58, Key(kKeyEnd));
    // F1 to F9, key ids 73 to 81, map to actions 59 to 67. F11 is bound separately above.
    for (uint32_t f = 1; f <= 9; ++f)
        table[n++] = One(58 + f, Key(kKeyF1 + f - 1));
    // The keypad plus and minus keys also serve 12 and 11 above, besides 70 and 71 here.
    table[n++] = One(70, Key(kKeyPadPlus));
    table[n++] = One(71, Key(kKeyPadMinus));
    table[n++] = One(69, Key(kKeyF11));
    table[n++] = One(68, Key(kKeyC));
    table[n++] = Chord(16, Key(kKeyLeftShift), Key(kKeyE));
    table[n++] = Chord(16, Key(kKeyRightShift), Key(kKeyE));
    table[n++] = One(33, Key(kKeySpace));
    table[n++] = One(33, Key(kKeyEscape));
    // Only the left control and left shift keys are bound on their own.
    table[n++] = One(72, Key(kKeyLeftControl));
    table[n++] = One(73, Key(kKeyLeftShift));
    built.count = n;
    return built;
}

constexpr BindingTable kDefaultTable = MakeDefaultBindings();
// The span covers only the count entries that were filled, not all 80 slots.
constexpr std::span<const DefaultKeyBinding> kDefaultBindings(kDefaultTable.bindings, kDefaultTable.count);

} // namespace

// The span points into static storage that lasts for the whole program.
std::span<const DefaultKeyBinding> GetDefaultKeyBindings()
{
    return kDefaultBindings;
}

void InstallDefaultKeyBindings(DeviceMapping& mapping)
{
    for (const DefaultKeyBinding& binding : kDefaultBindings)
    {
        if (binding.controlCount == 1)
        {
            mapping.BindControl(binding.action, binding.controls[0].kind, binding.controls[0].control);
            continue;
        }
        // A multi-control entry becomes one chord, built from its controls in order.
        InputChord chord;
        for (uint32_t i = 0; i < binding.controlCount; ++i)
            chord.AddControl(binding.controls[i].kind, binding.controls[i].control);
        mapping.BindChord(binding.action, chord);
    }
}
