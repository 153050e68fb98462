#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Reflection/SerialisableObject.h"

// InputControllerConfiguration: the "input_controller_configuration" content
// object, naming a control (see ControlNames) for each game action by key.
// The game binds only its default controls; the type is registered so that
// content may carry such an object.
class InputControllerConfiguration : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(InputControllerConfiguration)

public:
    explicit InputControllerConfiguration(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope*) override { AfterLoad(); }
    void AfterLoad() {}

    // The control name of key (one of the 32 keys); null for another key.
    const String* FindControlName(const char* key) const;

private:
    friend void RegisterInputControllerConfiguration();

    String m_moveAttackMenu;
    String m_buildMenu;
    String m_cannonMenu;
    String m_confirm;
    String m_cancel;
    String m_cursorLeft;
    String m_cursorRight;
    String m_cursorUp;
    String m_cursorDown;
    String m_previousMenuItem;
    String m_nextMenuItem;
    String m_decreaseNumSoldiersToMove;
    String m_increaseNumSoldiersToMove;
    String m_gameRoomEnter;
    String m_gameRoomInvite;
    String m_gameRoomSearch;
    String m_gameRoomSelect;
    String m_gameRoomSetReady;
    String m_gameRoomBack;
    String m_gameRoomConfirmInvitations;
    String m_gameEndTurn;
    String m_panX;
    String m_panY;
    String m_menuNavigateUp;
    String m_menuNavigateDown;
    String m_menuNavigateLeft;
    String m_menuNavigateRight;
    String m_pause;
    String m_toggleCameraView;
    String m_scoreboardScrollTop;
    String m_scoreboardViewProfile;
    String m_skip;
};

// Registers the type and its 32 string keys; once, at start-up.
void RegisterInputControllerConfiguration();

// The registered object of that id when it is an input controller
// configuration; null otherwise.
InputControllerConfiguration* FindInputControllerConfiguration(uint64_t id);

// A control name may carry a number in brackets behind it: "name(1)". Cuts
// the name before the first "(" and reads the text up to the next ")" (or the
// end) as the number, 0 when it does not read as one. A name without "("
// stays as it is, and number is left alone.
void SplitControlName(String& name, float& number);
