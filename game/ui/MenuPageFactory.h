#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"

class MenuPage;
struct RoomSettings;

// Makes the real page of a front-end slot when the menu manager creates its
// pages; an empty answer leaves the slot to a placeholder.
class MenuPageFactory
{
public:
    virtual ~MenuPageFactory() = default;
    virtual SharedPtr<MenuPage> MakePage(uint32_t slot) = 0;
    // The game room page a finished match returns to; empty leaves the slot
    // to a placeholder.
    virtual SharedPtr<MenuPage> MakeReturnRoomPage(OwnerPtr<RoomSettings>, bool /*isHost*/,
                                                   uint32_t /*localSlot*/)
    {
        return SharedPtr<MenuPage>();
    }
};
