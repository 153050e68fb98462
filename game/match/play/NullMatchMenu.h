#pragma once

#include "Core/Signal.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/play/MenuButtonListener.h"

// The menu of a match with no application (NullMatchApplication's): remembers
// whether it is active and
// its page, keeps its button listeners (no button is ever released) and shows
// nothing.
class NullMatchMenu : public MatchMenu
{
public:
    void Activate() override { m_active = true; }
    void Deactivate() override { m_active = false; }
    bool IsActive() const override { return m_active; }
    void SwitchPage(uint32_t page) override { m_page = page; }
    void ShowLargeDialog(uint32_t, const char*) override {}
    void HideLargeDialog() override {}
    void PlayMenuSound(uint32_t) override {}
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override
    {
        m_buttons.Connect(listener);
    }
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override
    {
        m_buttons.Disconnect(listener);
    }

    uint32_t GetPage() const { return m_page; }

private:
    bool m_active = false;
    uint32_t m_page = 0;
    Signal<MenuButtonListener> m_buttons;
};
