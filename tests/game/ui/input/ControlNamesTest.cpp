/*
 * Tests the control-name table, which gives each name a kind and a button or axis code, and the
 * info bar names of the pad buttons. Also tests SplitControlName, which cuts a bracketed number
 * off a name, and the reflected type of InputControllerConfiguration, whose instances can be found
 * by id while they exist.
 */
#include "game/ui/input/ControlNames.h"

#include <gtest/gtest.h>

#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectRegistry.h"
#include "Reflection/TypeDescriptor.h"
#include "game/ui/input/InputControllerConfiguration.h"

namespace
{
TEST(ControlNames, NamesGiveTheirCodesAndKinds)
{
    struct Case
    {
        const char* name;
        ControlKind kind;
        int32_t code;
    };
    // Button and axis codes are separate ranges, and pad and keyboard share them: xbox360_a and
    // keyboard_backspace are both button 0. An unknown name has kind kControlUnknown and code -1.
    const Case cases[] = {
        {"xbox360_a", kControlButton, 0},
        {"keyboard_backspace", kControlButton, 0},
        {"xbox360_shoulder_right", kControlButton, 13},
        {"keyboard_esc", kControlButton, 5},
        {"keyboard_spacebar", kControlButton, 6},
        {"keyboard_0", kControlButton, 18},
        {"keyboard_9", kControlButton, 27},
        {"keyboard_a", kControlButton, 28},
        {"keyboard_z", kControlButton, 53},
        {"keyboard_applications", kControlButton, 56},
        {"keyboard_numpad0", kControlButton, 57},
        {"keyboard_numpad9", kControlButton, 66},
        {"keyboard_multiply", kControlButton, 67},
        {"keyboard_add", kControlButton, 68},
        {"keyboard_divide", kControlButton, 72},
        {"keyboard_f1", kControlButton, 73},
        {"keyboard_f10", kControlButton, 82},
        {"keyboard_f12", kControlButton, 84},
        {"keyboard_numlock", kControlButton, 85},
        {"keyboard_right_alt", kControlButton, 92},
        {"keyboard_oem1", kControlButton, 93},
        {"keyboard_oem8", kControlButton, 100},
        {"keyboard_plus", kControlButton, 101},
        {"keyboard_numpad_enter", kControlButton, 105},
        {"xbox360_trigger_left", kControlAxis, 0},
        {"xbox360_thumbstick_right_y", kControlAxis, 5},
        {"keyboard_f13", kControlUnknown, -1},
        {"", kControlUnknown, -1},
    };
    for (const Case& test : cases)
    {
        const StringId id = MakeStringId(test.name);
        EXPECT_EQ(GetControlKind(id), test.kind) << test.name;
        // The axis code is asked for only on axis names. Unknown names go through GetButtonCode,
        // which must give -1.
        const int32_t code = test.kind == kControlAxis ? GetAxisCode(id) : GetButtonCode(id);
        EXPECT_EQ(code, test.code) << test.name;
    }
    // The table is expected to hold names once the lookups above have run.
    EXPECT_FALSE(IsControlNameTableEmpty());
}

TEST(ControlNames, InfoBarNamesOfThePadButtons)
{
    EXPECT_EQ(GetInfoBarButtonName(0), "Circle");
    EXPECT_EQ(GetInfoBarButtonName(4), "Start");
    // Only indices 0 to 4 have a name. Beyond them, and below zero, the name is empty.
    EXPECT_EQ(GetInfoBarButtonName(5), "");
    EXPECT_EQ(GetInfoBarButtonName(-1), "");
}

TEST(SplitControlName, CutsTheNumberInBracketsOffTheName)
{
    struct Case
    {
        const char* in;
        float before;
        const char* name;
        float number;
    };
    // Without a bracket the number keeps its old 7. A missing closing bracket still parses, a
    // non-number gives 0, and a name that is only a bracket becomes empty.
    const Case cases[] = {
        {"xbox360_a(1)", 7.0f, "xbox360_a", 1.0f},
        {"xbox360_a", 7.0f, "xbox360_a", 7.0f},
        {"keyboard_w(-0.5", 7.0f, "keyboard_w", -0.5f},
        {"keyboard_w(x)", 7.0f, "keyboard_w", 0.0f},
        {"(2)", 7.0f, "", 2.0f},
    };
    for (const Case& test : cases)
    {
        String name(test.in);
        float number = test.before;
        SplitControlName(name, number);
        EXPECT_EQ(name, test.name) << test.in;
        EXPECT_EQ(number, test.number) << test.in;
    }
}

TEST(InputControllerConfiguration, RegistersItsTypeAndIsFoundById)
{
    // The type is registered between Create and Destroy, and StaticType must still return it after
    // the registry is destroyed.
    ClassRegistry::Create();
    RegisterInputControllerConfiguration();
    ClassRegistry::Destroy();
    TypeDescriptor* type = InputControllerConfiguration::StaticType();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(String(type->GetName()), "input_controller_configuration");
    EXPECT_EQ(type->GetOwnProperties().Size(), 32u);
    for (const char* key : {"move_attack_menu", "game_end_turn", "pan_x", "pan_y", "skip"})
        EXPECT_NE(type->FindProperty(MakeStringId(key).GetValue()), nullptr) << key;
    // Constructing a configuration with an id makes it findable by that id; a neighbouring id
    // finds nothing.
    InputControllerConfiguration configuration(0x1234);
    EXPECT_EQ(FindInputControllerConfiguration(0x1234), &configuration);
    EXPECT_EQ(FindInputControllerConfiguration(0x1235), nullptr);
    // FindControlName returns null for a key that is not one of the type's properties.
    ASSERT_NE(configuration.FindControlName("pan_y"), nullptr);
    EXPECT_EQ(configuration.FindControlName("pan_z"), nullptr);
}
} // namespace
