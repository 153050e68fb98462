#pragma once

#include "Core/SharedPtr.h"
#include "Window/WindowMessage.h"

// Receives every message of the window it is connected to.
class WindowListener
{
public:
    virtual ~WindowListener() = default;
    virtual void OnMessage(WindowMessage& message) = 0;
};

// A listener made from a plain function that takes the message.
class FunctionWindowListener final : public WindowListener
{
public:
    using Function = void (*)(WindowMessage& message);

    explicit FunctionWindowListener(Function function) : m_function(function) {}
    void OnMessage(WindowMessage& message) override { m_function(message); }

    static SharedPtr<WindowListener> Make(Function function)
    {
        return SharedPtr<WindowListener>(new FunctionWindowListener(function));
    }

private:
    Function m_function;
};
