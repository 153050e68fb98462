#pragma once

#include "Core/OwnerPtr.h"
#include "Core/Signal.h"
#include "game/network/dispatch/MessageDispatcher.h"
#include "game/network/messages/AckMessage.h"
#include "game/network/messages/HeldSequenceMessage.h"
#include "game/network/messages/JoinRefusedMessage.h"
#include "game/network/messages/JoinRequestMessage.h"
#include "game/network/messages/KickedMessage.h"
#include "game/network/messages/MatchMessage.h"
#include "game/network/messages/MatchStartMessage.h"
#include "game/network/messages/MemberDataMessage.h"
#include "game/network/messages/MemberDataResultMessage.h"
#include "game/network/messages/MemberJoinedMessage.h"
#include "game/network/messages/MemberLeftMessage.h"
#include "game/network/messages/NewHostMessage.h"
#include "game/network/messages/RoomFailedMessage.h"
#include "game/network/messages/RoomReopenedMessage.h"
#include "game/network/messages/RoomSettingsMessage.h"
#include "game/network/messages/RoomStateMessage.h"
#include "game/network/relay/MessageListener.h"

// MessageRelay: the message end of the connection to one remote member. It
// owns the member's dispatcher, registers the sixteen message classes on it
// in a fixed order (their wire indices 0 to 15, the same on every peer; the
// last two came later and a peer without them drops them as unknown) and
// emits every received message on the signal of its class. Signals hold their
// listeners weakly: whoever connects a listener keeps it alive, and a listener
// that is gone is skipped.
class MessageRelay
{
public:
    explicit MessageRelay(OwnerPtr<MessageDispatcher> dispatcher);
    ~MessageRelay();
    MessageRelay(const MessageRelay&) = delete;
    MessageRelay& operator=(const MessageRelay&) = delete;

    template <class T> void Connect(const SharedPtr<MessageListener<T>>& listener)
    {
        SignalOf<T>().Connect(listener);
    }
    // Removes one connection of listener; a listener not connected is ignored.
    template <class T> void Disconnect(const SharedPtr<MessageListener<T>>& listener)
    {
        SignalOf<T>().Disconnect(listener);
    }

    void Send(const NetworkMessage& message) { m_dispatcher->Send(message); }
    // Emits at most one received message, then sends everything queued.
    void Update() { m_dispatcher->Update(); }
    // Sends everything queued, receiving nothing.
    void Flush() { m_dispatcher->Flush(); }
    bool IsAlive() const { return m_dispatcher->IsAlive(); }
    void AddStatistics(NetworkStatisticList& list) { m_dispatcher->AddStatistics(list); }
    const MessageDispatcher& GetDispatcher() const { return *m_dispatcher; }

private:
    template <class T> Signal<MessageListener<T>>& SignalOf();
    template <class T> void RegisterType();
    template <class T> void Emit(const T& message)
    {
        SignalOf<T>().EmitOverCopy(&MessageListener<T>::OnMessage, message);
    }

    Signal<MessageListener<JoinRequestMessage>> m_joinRequests;
    Signal<MessageListener<RoomStateMessage>> m_roomStates;
    Signal<MessageListener<JoinRefusedMessage>> m_joinRefusals;
    Signal<MessageListener<MemberJoinedMessage>> m_membersJoined;
    Signal<MessageListener<MemberLeftMessage>> m_membersLeft;
    Signal<MessageListener<MemberDataMessage>> m_memberData;
    Signal<MessageListener<MemberDataResultMessage>> m_memberDataResults;
    Signal<MessageListener<RoomSettingsMessage>> m_roomSettings;
    Signal<MessageListener<MatchStartMessage>> m_matchStarts;
    Signal<MessageListener<RoomReopenedMessage>> m_roomReopenings;
    Signal<MessageListener<MatchMessage>> m_matchMessages;
    Signal<MessageListener<KickedMessage>> m_kicks;
    Signal<MessageListener<NewHostMessage>> m_newHosts;
    Signal<MessageListener<AckMessage>> m_acks;
    Signal<MessageListener<HeldSequenceMessage>> m_heldSequences;
    Signal<MessageListener<RoomFailedMessage>> m_roomFailures;
    OwnerPtr<MessageDispatcher> m_dispatcher;
};

#define VANTORR_RELAY_SIGNAL(Type, member)                                                                   \
    template <> inline Signal<MessageListener<Type>>& MessageRelay::SignalOf<Type>()                         \
    {                                                                                                        \
        return member;                                                                                       \
    }
VANTORR_RELAY_SIGNAL(JoinRequestMessage, m_joinRequests)
VANTORR_RELAY_SIGNAL(RoomStateMessage, m_roomStates)
VANTORR_RELAY_SIGNAL(JoinRefusedMessage, m_joinRefusals)
VANTORR_RELAY_SIGNAL(MemberJoinedMessage, m_membersJoined)
VANTORR_RELAY_SIGNAL(MemberLeftMessage, m_membersLeft)
VANTORR_RELAY_SIGNAL(MemberDataMessage, m_memberData)
VANTORR_RELAY_SIGNAL(MemberDataResultMessage, m_memberDataResults)
VANTORR_RELAY_SIGNAL(RoomSettingsMessage, m_roomSettings)
VANTORR_RELAY_SIGNAL(MatchStartMessage, m_matchStarts)
VANTORR_RELAY_SIGNAL(RoomReopenedMessage, m_roomReopenings)
VANTORR_RELAY_SIGNAL(MatchMessage, m_matchMessages)
VANTORR_RELAY_SIGNAL(KickedMessage, m_kicks)
VANTORR_RELAY_SIGNAL(NewHostMessage, m_newHosts)
VANTORR_RELAY_SIGNAL(AckMessage, m_acks)
VANTORR_RELAY_SIGNAL(HeldSequenceMessage, m_heldSequences)
VANTORR_RELAY_SIGNAL(RoomFailedMessage, m_roomFailures)
#undef VANTORR_RELAY_SIGNAL
