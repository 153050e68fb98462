#pragma once

#include "Core/Vector.h"
#include "game/online/LobbySearchResult.h"

// Hears the answer to a lobby search: the rooms found (none when the search
// failed). The list lives only during the call.
class LobbySearchListener
{
public:
    virtual ~LobbySearchListener() = default;
    virtual void OnLobbySearch(const Vector<LobbySearchResult>& results) = 0;
};

// A search listener bound to one object and one of its member functions.
template <class Object> class LobbySearchMethod final : public LobbySearchListener
{
public:
    using Method = void (Object::*)(const Vector<LobbySearchResult>&);
    LobbySearchMethod(Object* object, Method method) : m_object(object), m_method(method) {}
    void OnLobbySearch(const Vector<LobbySearchResult>& results) override { (m_object->*m_method)(results); }

private:
    Object* m_object;
    Method m_method;
};
