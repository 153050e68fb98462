#pragma once

#include <cstdint>

#include "Core/String.h"
#include "game/ui/MenuPage.h"

class KitMenuManager;

// The page of a slot that has no page to show (its host is missing, or the
// slot was never filled): it shows the "Empty" frame with its own
// class name in the large dialog, and Back takes the player to the main menu
// slot, or back to the pause menu it was opened from. Input of the frame it is entered in is ignored, so the
// Back or click that opened it does not also close it.
class PlaceholderPage final : public MenuPage
{
public:
    PlaceholderPage(KitMenuManager& menu, const char* name) : m_menu(menu), m_name(name) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

    const String& GetName() const { return m_name; }

private:
    KitMenuManager& m_menu;
    String m_name;
    bool m_enteredThisFrame = false;
    uint32_t m_backPage = 1;
};
