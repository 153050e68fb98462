#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "game/ui/MenuPageFactory.h"

class FrontEndHost;
class KitMenuManager;

// The front end's own pages for the menu manager's slots: splash, main menu,
// my progress, titles, trophies, how to play, credits, pause and the empty
// page, and a named placeholder for the game room. Other slots are left to
// placeholders until their pages exist.
class FrontEndPages final : public MenuPageFactory
{
public:
    FrontEndPages(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    SharedPtr<MenuPage> MakePage(uint32_t slot) override;
    SharedPtr<MenuPage> MakeReturnRoomPage(OwnerPtr<RoomSettings> room, bool isHost,
                                           uint32_t localSlot) override;

private:
    KitMenuManager& m_menu;
    FrontEndHost& m_host;
};
