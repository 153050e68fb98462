#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"

class MenuPage;

// Makes the real page of a front-end slot when the menu manager creates its
// pages; an empty answer leaves the slot to a placeholder.
class MenuPageFactory
{
public:
    virtual ~MenuPageFactory() = default;
    virtual SharedPtr<MenuPage> MakePage(uint32_t slot) = 0;
};
