#pragma once

// Hears a lobby notice that carries nothing (left the lobby, connection lost).
class LobbyNoticeListener
{
public:
    virtual ~LobbyNoticeListener() = default;
    virtual void OnLobbyNotice() = 0;
};

// A notice listener bound to one object and one of its member functions.
template <class Object> class LobbyNoticeMethod final : public LobbyNoticeListener
{
public:
    using Method = void (Object::*)();
    LobbyNoticeMethod(Object* object, Method method) : m_object(object), m_method(method) {}
    void OnLobbyNotice() override { (m_object->*m_method)(); }

private:
    Object* m_object;
    Method m_method;
};
