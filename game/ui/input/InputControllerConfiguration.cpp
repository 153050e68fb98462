/*
 * A reflected object that keeps, for each named input command, the control name bound to it as a
 * string. The KEY_FIELDS list pairs each member with its text key. It is expanded twice: once into
 * the key-to-member search of FindControlName, and once into one reflection property per member
 * when the type is registered. Adding a binding therefore takes one KEY line. SplitControlName
 * takes apart a stored control name of the form name(number).
 */
#include "game/ui/input/InputControllerConfiguration.h"

#include <cstdlib>
#include <cstring>

#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectRegistry.h"
#include "Reflection/ScalarProperty.h"

// Ties the class to reflection with the base SerialisableObject and the type name
// "input_controller_configuration".
DRIX_DEFINE_REFLECTED_TYPE(InputControllerConfiguration, SerialisableObject, "input_controller_configuration")

namespace
{
struct KeyField
{
    const char* key;
    String InputControllerConfiguration::*field;
};
} // namespace

// Each entry is KEY(member, key), where the member is a String field and the key is both the
// lookup text and the source of the property's StringId. The macro expands to whatever KEY is
// defined as at the point of use.
#define KEY_FIELDS                                                                                           \
    KEY(m_moveAttackMenu, "move_attack_menu")                                                                \
    KEY(m_buildMenu, "build_menu")                                                                           \
    KEY(m_cannonMenu, "cannon_menu")                                                                         \
    KEY(m_confirm, "confirm")                                                                                \
    KEY(m_cancel, "cancel")                                                                                  \
    KEY(m_cursorLeft, "cursor_left")                                                                         \
    KEY(m_cursorRight, "cursor_right")                                                                       \
    KEY(m_cursorUp, "cursor_up")                                                                             \
    KEY(m_cursorDown, "cursor_down")                                                                         \
    KEY(m_previousMenuItem, "previous_menu_item")                                                            \
    KEY(m_nextMenuItem, "next_menu_item")                                                                    \
    KEY(m_decreaseNumSoldiersToMove, "decrease_num_soldiers_to_move")                                        \
    KEY(m_increaseNumSoldiersToMove, "increase_num_soldiers_to_move")                                        \
    KEY(m_gameRoomEnter, "game_room_enter")                                                                  \
    KEY(m_gameRoomInvite, "game_room_invite")                                                                \
    KEY(m_gameRoomSearch, "game_room_search")                                                                \
    KEY(m_gameRoomSelect, "game_room_select")                                                                \
    KEY(m_gameRoomSetReady, "game_room_set_ready")                                                           \
    KEY(m_gameRoomBack, "game_room_back")                                                                    \
    KEY(m_gameRoomConfirmInvitations, "game_room_confirm_invitations")                                       \
    KEY(m_gameEndTurn, "game_end_turn")                                                                      \
    KEY(m_menuNavigateUp, "menu_navigate_up")                                                                \
    KEY(m_menuNavigateDown, "menu_navigate_down")                                                            \
    KEY(m_menuNavigateLeft, "menu_navigate_left")                                                            \
    KEY(m_menuNavigateRight, "menu_navigate_right")                                                          \
    KEY(m_pause, "pause")                                                                                    \
    KEY(m_panX, "pan_x")                                                                                     \
    KEY(m_panY, "pan_y")                                                                                     \
    KEY(m_toggleCameraView, "toggle_camera_view")                                                            \
    KEY(m_scoreboardScrollTop, "scoreboard_scroll_top")                                                      \
    KEY(m_scoreboardViewProfile, "scoreboard_view_profile")                                                  \
    KEY(m_skip, "skip")

// Compares the key against every entry in list order and returns the address of the matching
// member, or null when none matches. The key must not be null, because it goes to strcmp.
const String* InputControllerConfiguration::FindControlName(const char* key) const
{
#define KEY(member, name)                                                                                    \
    if (std::strcmp(key, name) == 0)                                                                         \
        return &member;
    KEY_FIELDS
#undef KEY
    return nullptr;
}

// The class creator is registered on every call. The properties are added only on the first call,
// guarded by the function-static flag, so each key becomes a property once.
void RegisterInputControllerConfiguration()
{
    RegisterClassCreator<InputControllerConfiguration>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;
    TypeDescriptor* type = InputControllerConfiguration::StaticType();
// Each property is identified by the numeric value of the key's StringId and is tied to its member
// through the template argument.
#define KEY(member, name)                                                                                    \
    type->AddProperty(                                                                                       \
        MakeFieldProperty<&InputControllerConfiguration::member>(MakeStringId(name).GetValue()));
    KEY_FIELDS
#undef KEY
}

InputControllerConfiguration* FindInputControllerConfiguration(uint64_t id)
{
    // This looks up the registered object with this id and casts it to this type through
    // reflection.
    return ReflectedCast<InputControllerConfiguration>(ObjectRegistry::FindObject(id));
}

// Splits an argument written in parentheses off a control name. For example, "pan_x(0.5)" becomes
// name "pan_x" and number 0.5. A name without '(' is left as it is, and number is not written.
void SplitControlName(String& name, float& number)
{
    const char* text = name.CStr();
    const char* open = std::strchr(text, '(');
    if (open == nullptr)
        return;
    const char* close = std::strchr(open + 1, ')');
    // Without a closing ')', everything after '(' is taken as the value, so "pan_x(2" gives 2.
    const size_t valueLength =
        close != nullptr ? static_cast<size_t>(close - open - 1) : std::strlen(open + 1);
    const String value(open + 1, valueLength);
    char* end = nullptr;
    const float read = std::strtof(value.CStr(), &end);
    // When no digits can be read, strtof leaves end at the start, and the number becomes 0. So
    // "pan_x()" gives 0.
    number = end != value.CStr() ? read : 0.0f;
    // text points into name's own buffer, so name is overwritten only after value has been copied
    // out of it.
    name = String(text, static_cast<size_t>(open - text));
}
