#pragma once

#include <cstdint>

#include "Core/String.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;

// The menu over a running match: back to the match, the progress, help and
// settings pages, and leaving the match after a confirmation. The Escape
// that opened it does not also close it.
class PauseScreen final : public MenuPage
{
public:
    enum State : int32_t
    {
        kNormal = 0,
        kConfirmingQuit = 1,
    };

    PauseScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

    int32_t GetState() const { return m_state; }

private:
    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);
    void ClosePage();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    bool m_firstUpdate = true;
    int32_t m_state = kNormal;
    PageListeners m_listeners;
};
