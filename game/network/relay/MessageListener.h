#pragma once

#include "Core/SharedPtr.h"
#include "game/network/dispatch/MessageHandler.h"

// The receiver of the messages of class T that one member's relay emits. The
// message is valid only during the call.
template <class T> class MessageListener
{
public:
    virtual ~MessageListener() = default;
    virtual void OnMessage(const T& message) = 0;
};

// A listener bound to one object and one of its member functions.
template <class T, class Object> class MethodListener final : public MessageListener<T>
{
public:
    using Method = void (Object::*)(const T&);
    MethodListener(Object* object, Method method) : m_object(object), m_method(method) {}
    void OnMessage(const T& message) override { (m_object->*m_method)(message); }

private:
    Object* m_object;
    Method m_method;
};

// The registry's handler of class T: passes each message to one listener. The
// registry dispatches by type key, so the message is a T.
template <class T> class ListenerHandler final : public MessageHandler
{
public:
    explicit ListenerHandler(const SharedPtr<MessageListener<T>>& listener) : m_listener(listener) {}
    void Handle(NetworkMessage& message) override { m_listener->OnMessage(static_cast<const T&>(message)); }

private:
    SharedPtr<MessageListener<T>> m_listener;
};
