#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "game/frontend/MapButton.h"
#include "game/frontend/PageListeners.h"
#include "game/match/turns/RoomSearchFilter.h"
#include "game/ui/ButtonState.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;
class UiMovie;

// The room browser (front-end page 3): the player sets what an online match
// should be — friendly or ranked, the player count, the map and the faction —
// in four popups, then joins the matchmaking queue with that filter and goes
// back to the main menu while the online session searches. It lists no rooms
// of its own: the counter stays at 0 / 0. The main menu makes a new one for
// every visit, so each is entered once with the default filter.
class RoomBrowserScreen final : public MenuPage
{
public:
    enum State : uint32_t
    {
        kBrowsing = 0,
        // Asking whether to leave the queue or room the player is in.
        kConfirmQueueRestart = 1,
        // No online session exists to queue with; the message waits for Continue.
        kOnlineUnavailable = 2,
    };
    enum Popup : uint32_t
    {
        kNoPopup = 0,
        kGameTypePopup = 1,
        kPlayerAmountPopup = 2,
        kMapPopup = 3,
        kCharacterPopup = 4,
    };

    RoomBrowserScreen(KitMenuManager& menu, FrontEndHost& host);

    // Starts from the default filter: friendly, any size, any map, any faction.
    void Init();

    void Enter() override;
    void Leave() override;
    void Update() override;

    void OnButtonReleased(const String& name);
    void OnButtonRolledOver(const String& name);
    void OnButtonRolledOut(const String& name);

    // Null once the filter went to the online session.
    const RoomSearchFilter* GetFilter() const { return m_filter.Get(); }
    uint32_t GetState() const { return m_state; }
    uint32_t GetOpenPopup() const { return m_openPopup; }
    bool IsMapFilterAvailable() const { return m_mapFilterButton.IsAvailable(); }

    // The code of a button instance name (exact): 1-31, 0 for any other name.
    static uint32_t ButtonCode(const String& name);

private:
    UiMovie* Movie();
    void SetHelp(const char* key);
    void Back();
    void WriteFilterTexts();
    void WriteRoomCounter();
    void ShowPopupFrame(const char* label);
    void ClosePopup();
    void OpenPopup(uint32_t code);
    void OpenMapPopup();
    void FillMapPopup();
    void ShowChosenMap(uint32_t index);
    void ChooseInPopup(uint32_t code);
    void ApplyChoice(int32_t& field, int32_t value);
    void JoinQueue();
    void StartQueue();
    WString MapHelpText(uint32_t code);

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    OwnerPtr<RoomSearchFilter> m_filter;
    uint32_t m_state = kBrowsing;
    // Nothing is ever listed; the counter shows 0 / 0 and the arrows stay put.
    uint32_t m_roomCount = 0;
    uint32_t m_roomIndex = 0;
    uint32_t m_openPopup = kNoPopup;
    Vector<ButtonState> m_gameTypeButtons;
    Vector<ButtonState> m_playerAmountButtons;
    Vector<ButtonState> m_characterButtons;
    ButtonState m_anyMapButton;
    Vector<MapButton> m_mapButtons;
    ButtonState m_mapFilterButton;
    PageListeners m_listeners;
};
