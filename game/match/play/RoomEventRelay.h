#pragma once

#include "Core/Signal.h"
#include "game/match/play/RoomEventListener.h"

// RoomEventRelay: the online service's five room-event signals (error, member
// left, match message, owner changed, member data). Listeners are held weakly
// and called over a copy of the list, so a listener may disconnect itself, or
// leave the match, while it is called.
class RoomEventRelay
{
public:
    Signal<RoomEventListener>& Errors() { return m_errors; }
    Signal<RoomEventListener>& MembersLeft() { return m_membersLeft; }
    Signal<RoomEventListener>& MatchMessages() { return m_matchMessages; }
    Signal<RoomEventListener>& OwnerChanges() { return m_ownerChanges; }
    Signal<RoomEventListener>& MemberData() { return m_memberData; }

    void EmitError(uint32_t code) { m_errors.EmitOverCopy(&RoomEventListener::OnSessionError, code); }
    void EmitMemberLeft(uint64_t memberId)
    {
        m_membersLeft.EmitOverCopy(&RoomEventListener::OnMemberLeft, memberId);
    }
    // Each listener reads on from where the previous one left the reader: a
    // running match is the one listener of the match messages.
    void EmitMatchMessage(uint64_t senderId, uint32_t kind, ByteReader& reader)
    {
        ByteReader* const target = &reader;
        m_matchMessages.EmitOverCopy(&RoomEventListener::OnMatchMessage, senderId, kind, target);
    }
    void EmitOwnerChanged(uint64_t ownerId)
    {
        m_ownerChanges.EmitOverCopy(&RoomEventListener::OnOwnerChanged, ownerId);
    }
    void EmitMemberData(uint64_t memberId, const String& data, String& reply)
    {
        String* const target = &reply;
        m_memberData.EmitOverCopy(&RoomEventListener::OnMemberData, memberId, data, target);
    }

    // Listener entries of all five signals (entries of listeners that died
    // without disconnecting included).
    size_t GetListenerCount() const
    {
        return m_errors.GetListenerCount() + m_membersLeft.GetListenerCount() +
               m_matchMessages.GetListenerCount() + m_ownerChanges.GetListenerCount() +
               m_memberData.GetListenerCount();
    }

private:
    Signal<RoomEventListener> m_errors;
    Signal<RoomEventListener> m_membersLeft;
    Signal<RoomEventListener> m_matchMessages;
    Signal<RoomEventListener> m_ownerChanges;
    Signal<RoomEventListener> m_memberData;
};
