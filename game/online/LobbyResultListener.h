#pragma once

// Hears the answer to a lobby request (create, join): true when this machine
// is in the lobby now.
class LobbyResultListener
{
public:
    virtual ~LobbyResultListener() = default;
    virtual void OnLobbyResult(bool succeeded) = 0;
};

// A result listener bound to one object and one of its member functions.
template <class Object> class LobbyResultMethod final : public LobbyResultListener
{
public:
    using Method = void (Object::*)(bool);
    LobbyResultMethod(Object* object, Method method) : m_object(object), m_method(method) {}
    void OnLobbyResult(bool succeeded) override { (m_object->*m_method)(succeeded); }

private:
    Object* m_object;
    Method m_method;
};
