#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "game/ui/MenuPageFactory.h"

class FrontEndHost;
class KitMenuManager;

// The front end's pages for the menu manager's slots. The game room's slot
// holds a placeholder page until the main menu (or a returning match) puts a
// new room page there for each visit; a page whose host is missing (no
// settings, scoreboards or game-room host given) is left to the menu
// manager's placeholder.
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
