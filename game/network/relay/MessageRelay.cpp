/*
 * Wires each message class into the dispatcher. RegisterType gives the dispatcher a reader that
 * builds a T and a handler that passes it to a listener. That listener calls Emit<T>, which emits
 * the message on the signal of T. Because the listener points back at this relay, the dispatcher's
 * handlers must not outlive it.
 */
#include "game/network/relay/MessageRelay.h"

#include "game/network/dispatch/MessageFactory.h"

#include <utility>

template <class T> void MessageRelay::RegisterType()
{
    const SharedPtr<MessageListener<T>> emitter =
        MakeShared<MethodListener<T, MessageRelay>>(this, &MessageRelay::Emit<T>);
    // The dispatcher owns both the reader and the handler from here, under the key of T.
    m_dispatcher->Register(T::TypeKey(), OwnerPtr<MessageFactory>(new MessageReader<T>()),
                           OwnerPtr<MessageHandler>(new ListenerHandler<T>(emitter)));
}

MessageRelay::MessageRelay(OwnerPtr<MessageDispatcher> dispatcher) : m_dispatcher(std::move(dispatcher))
{
    // This order is the wire index of each class.
    RegisterType<JoinRequestMessage>();
    RegisterType<RoomStateMessage>();
    RegisterType<JoinRefusedMessage>();
    RegisterType<MemberJoinedMessage>();
    RegisterType<MemberLeftMessage>();
    RegisterType<MemberDataMessage>();
    RegisterType<MemberDataResultMessage>();
    RegisterType<RoomSettingsMessage>();
    RegisterType<MatchStartMessage>();
    RegisterType<RoomReopenedMessage>();
    RegisterType<MatchMessage>();
    RegisterType<KickedMessage>();
    RegisterType<NewHostMessage>();
    RegisterType<AckMessage>();
    RegisterType<HeldSequenceMessage>();
    RegisterType<RoomFailedMessage>();
}

// The dispatcher, whose handlers point back here, goes before the signals.
MessageRelay::~MessageRelay()
{
    m_dispatcher.Reset();
}
