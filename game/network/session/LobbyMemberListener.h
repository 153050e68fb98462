#pragma once

#include "game/network/session/LobbyMember.h"

// Hears one of the lobby's member signals (entered, departed). The member
// lives only during the call.
class LobbyMemberListener
{
public:
    virtual ~LobbyMemberListener() = default;
    virtual void OnLobbyMember(const LobbyMember& member) = 0;
};

// A member listener bound to one object and one of its member functions.
template <class Object> class LobbyMemberMethod final : public LobbyMemberListener
{
public:
    using Method = void (Object::*)(const LobbyMember&);
    LobbyMemberMethod(Object* object, Method method) : m_object(object), m_method(method) {}
    void OnLobbyMember(const LobbyMember& member) override { (m_object->*m_method)(member); }

private:
    Object* m_object;
    Method m_method;
};
