#pragma once

#include "Core/SharedPtr.h"
#include "game/frontend/MethodListener.h"
#include "game/ui/ButtonSignals.h"

// The roll-over, roll-out and release listeners of one page. Connect makes
// new listeners (releasing the previous ones) and connects them in that
// order; a null handler leaves its signal alone. Disconnect takes the same
// objects off again; they stay until the next Connect.
class PageListeners
{
public:
    template <class Page>
    void Connect(ButtonSignals& signals, Page& page, typename MethodListener<Page>::Handler rolledOver,
                 typename MethodListener<Page>::Handler rolledOut,
                 typename MethodListener<Page>::Handler released)
    {
        m_rolledOver = Make(page, rolledOver);
        m_rolledOut = Make(page, rolledOut);
        m_released = Make(page, released);
        ConnectAll(signals);
    }

    void Disconnect(ButtonSignals& signals);

private:
    template <class Page>
    static SharedPtr<ButtonListener> Make(Page& page, typename MethodListener<Page>::Handler handler)
    {
        if (handler == nullptr)
            return SharedPtr<ButtonListener>();
        return SharedPtr<ButtonListener>(new MethodListener<Page>(page, handler));
    }
    void ConnectAll(ButtonSignals& signals);

    SharedPtr<ButtonListener> m_rolledOver;
    SharedPtr<ButtonListener> m_rolledOut;
    SharedPtr<ButtonListener> m_released;
};
