#pragma once

#include "Core/String.h"
#include "game/ui/ButtonListener.h"

// A button listener that calls one member function of one page with the
// button's name. Each connection is an object of its own, held by the page
// and weakly by the signal.
template <class Page> class MethodListener final : public ButtonListener
{
public:
    using Handler = void (Page::*)(const String& buttonName);

    MethodListener(Page& page, Handler handler) : m_page(page), m_handler(handler) {}

    void OnButton(const String& buttonName) override { (m_page.*m_handler)(buttonName); }

private:
    Page& m_page;
    Handler m_handler;
};
