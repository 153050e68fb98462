#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"

class MenuButtonListener;

// MatchMenu: the front-end menu ("menu" movie) as a running match uses it to
// show pages over the match and the large dialog, play menu sounds and hear
// its buttons. The front end implements it.
class MatchMenu
{
public:
    // Pages the match shows over itself.
    static constexpr uint32_t kPagePause = 13;
    static constexpr uint32_t kPageCampaignStory = 15;
    static constexpr uint32_t kPageEmpty = 16;
    static constexpr uint32_t kPageContinuePopup = 18;
    static constexpr uint32_t kPageTutorialFailPopup = 21;
    // The menu sound of the pause menu opening.
    static constexpr uint32_t kSoundPauseOpen = 7;

    virtual ~MatchMenu() = default;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual bool IsActive() const = 0;
    virtual void SwitchPage(uint32_t page) = 0;

    // The large custom dialog of the menu movie; kind 0 has the right button
    // ("btnRight"), kind 3 the busy indicator and no buttons; label is a
    // localisation key.
    static constexpr uint32_t kDialogBusy = 3;
    virtual void ShowLargeDialog(uint32_t kind, const char* label) = 0;
    // The large dialog with buttons of its own: the keys of the left button
    // (null: none) and of the right one. A menu without custom buttons shows
    // its standard ones.
    virtual void ShowLargeButtonDialog(const char* label, const char* leftButton, const char* /*rightButton*/)
    {
        ShowLargeDialog(leftButton != nullptr ? 2 : 0, label);
    }
    virtual void HideLargeDialog() = 0;
    // Menu sounds 0-10.
    virtual void PlayMenuSound(uint32_t index) = 0;

    // The button-released signal. The menu calls its listeners over a copy of
    // the list (Signal::EmitOverCopy), so a listener may disconnect itself.
    virtual void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) = 0;
    virtual void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) = 0;
};
