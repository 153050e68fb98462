#pragma once

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/network/relay/MessageListener.h"
#include "game/network/relay/MessageRelay.h"

#include <cstdint>

// A message listener that knows which member's relay it listens to: the
// handler is given that member's id. The id is where the message came from as
// the connection stack proved it (the member whose key verified the
// datagrams), never what the message's bytes claim.
template <class T, class Object> class PeerMessageListener final : public MessageListener<T>
{
public:
    using Method = void (Object::*)(uint64_t fromId, const T& message);
    PeerMessageListener(Object* object, Method method, uint64_t fromId)
        : m_object(object), m_method(method), m_fromId(fromId)
    {
    }
    void OnMessage(const T& message) override { (m_object->*m_method)(m_fromId, message); }

private:
    Object* m_object;
    Method m_method;
    uint64_t m_fromId;
};

// PeerListeners: the listeners a session connected to its peers' relays. The
// relays hold them weakly, so they live exactly as long as this set: when the
// session goes, no relay calls into it again.
class PeerListeners
{
public:
    template <class T, class Object>
    void Listen(MessageRelay& relay, uint64_t fromId, Object* object,
                typename PeerMessageListener<T, Object>::Method method)
    {
        const SharedPtr<MessageListener<T>> listener(
            new PeerMessageListener<T, Object>(object, method, fromId));
        relay.Connect(listener);
        m_held.PushBack(OwnerPtr<Held>(new HeldOf<T>(fromId, listener)));
    }

    // Drops the listeners of one member (its relay is going).
    void Forget(uint64_t fromId)
    {
        for (size_t i = m_held.Size(); i > 0; --i)
        {
            if (m_held[i - 1]->fromId == fromId)
                m_held.EraseAt(i - 1);
        }
    }

    size_t GetCount() const { return m_held.Size(); }

private:
    struct Held
    {
        explicit Held(uint64_t id) : fromId(id) {}
        virtual ~Held() = default;
        uint64_t fromId;
    };
    template <class T> struct HeldOf final : Held
    {
        HeldOf(uint64_t id, const SharedPtr<MessageListener<T>>& held) : Held(id), listener(held) {}
        SharedPtr<MessageListener<T>> listener;
    };

    Vector<OwnerPtr<Held>> m_held;
};
