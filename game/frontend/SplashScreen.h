#pragma once

#include <cstdint>

#include "Core/String.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;

// The title screen, the first page: starts loading the player's progress,
// tells the player when the platform account could not be reached, and
// leads to the main menu on the first key or click after that. Its first
// update ignores all input, so the input that ended the intro does not also
// leave it.
class SplashScreen final : public MenuPage
{
public:
    enum State : int32_t
    {
        kWaitingForPlayer = 0,
        kWaitingForProgress = 1,
        kNoAccountDialog = 2,
    };

    SplashScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

    int32_t GetState() const { return m_state; }

private:
    void OnReleased(const String& buttonName);

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    bool m_firstUpdate = true;
    int32_t m_state = kWaitingForPlayer;
    PageListeners m_listeners;
};
