#pragma once

#include "Core/Signal.h"
#include "game/match/play/RoomEventListener.h"

// RoomEventRelay: the one hub where everything that happens to the player's
// online room is announced: fourteen signals, emitted by the network sessions
// and the lobby requests, heard by the match and the room screens. Listeners
// are held weakly (one that is gone is skipped) and called over a copy of the
// list, so a listener may disconnect itself, or leave the match, while it is
// called. An accepted flag starts as the emitter sets it; the last listener
// that writes it decides.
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

    Signal<RoomEventListener>& SearchDone() { return m_searchDone; }
    Signal<RoomEventListener>& RoomReady() { return m_roomReady; }
    Signal<RoomEventListener>& Joined() { return m_joined; }
    Signal<RoomEventListener>& MembersJoined() { return m_membersJoined; }
    Signal<RoomEventListener>& HandshakeDone() { return m_handshakeDone; }
    Signal<RoomEventListener>& StartMessages() { return m_startMessages; }
    Signal<RoomEventListener>& RoomHeaderData() { return m_roomHeaderData; }
    Signal<RoomEventListener>& FlagChanges() { return m_flagChanges; }
    Signal<RoomEventListener>& LeftRoom() { return m_leftRoom; }

    void EmitSearchDone() { m_searchDone.EmitOverCopy(&RoomEventListener::OnSearchDone); }
    void EmitRoomReady(uint64_t localId)
    {
        m_roomReady.EmitOverCopy(&RoomEventListener::OnRoomReady, localId);
    }
    void EmitJoined(ByteReader& settings, uint64_t localId, const Vector<RoomStateMember>& members)
    {
        ByteReader* const reader = &settings;
        const Vector<RoomStateMember>* const list = &members;
        m_joined.EmitOverCopy(&RoomEventListener::OnJoined, reader, localId, list);
    }
    // Returns the verdict: accepted unless a listener refused.
    bool EmitMemberJoined(uint64_t memberId, const WString& name, ByteReader& data)
    {
        bool accepted = true;
        ByteReader* const reader = &data;
        bool* const verdict = &accepted;
        m_membersJoined.EmitOverCopy(&RoomEventListener::OnMemberJoined, memberId, name, reader, verdict);
        return accepted;
    }
    void EmitHandshakeDone() { m_handshakeDone.EmitOverCopy(&RoomEventListener::OnHandshakeDone); }
    void EmitStartMessage(ByteReader& startData)
    {
        ByteReader* const reader = &startData;
        m_startMessages.EmitOverCopy(&RoomEventListener::OnStartMessage, reader);
    }
    // A member's data, as the sessions emit it: listeners of MemberData hear
    // it through OnMemberDataBytes. Returns the verdict: accepted unless a
    // listener refused.
    bool EmitMemberDataBytes(uint64_t memberId, ByteReader& data)
    {
        bool accepted = true;
        ByteReader* const reader = &data;
        bool* const verdict = &accepted;
        m_memberData.EmitOverCopy(&RoomEventListener::OnMemberDataBytes, memberId, reader, verdict);
        return accepted;
    }
    void EmitRoomHeaderData(ByteReader& settings)
    {
        ByteReader* const reader = &settings;
        m_roomHeaderData.EmitOverCopy(&RoomEventListener::OnRoomHeaderData, reader);
    }
    void EmitFlagChanged(bool flag) { m_flagChanges.EmitOverCopy(&RoomEventListener::OnFlagChanged, flag); }
    void EmitLeftRoom() { m_leftRoom.EmitOverCopy(&RoomEventListener::OnLeftRoom); }

    // Listener entries of all fourteen signals (entries of listeners that died
    // without disconnecting included).
    size_t GetListenerCount() const
    {
        return m_errors.GetListenerCount() + m_membersLeft.GetListenerCount() +
               m_matchMessages.GetListenerCount() + m_ownerChanges.GetListenerCount() +
               m_memberData.GetListenerCount() + m_searchDone.GetListenerCount() +
               m_roomReady.GetListenerCount() + m_joined.GetListenerCount() +
               m_membersJoined.GetListenerCount() + m_handshakeDone.GetListenerCount() +
               m_startMessages.GetListenerCount() + m_roomHeaderData.GetListenerCount() +
               m_flagChanges.GetListenerCount() + m_leftRoom.GetListenerCount();
    }

private:
    Signal<RoomEventListener> m_errors;
    Signal<RoomEventListener> m_membersLeft;
    Signal<RoomEventListener> m_matchMessages;
    Signal<RoomEventListener> m_ownerChanges;
    Signal<RoomEventListener> m_memberData;
    Signal<RoomEventListener> m_searchDone;
    Signal<RoomEventListener> m_roomReady;
    Signal<RoomEventListener> m_joined;
    Signal<RoomEventListener> m_membersJoined;
    Signal<RoomEventListener> m_handshakeDone;
    Signal<RoomEventListener> m_startMessages;
    Signal<RoomEventListener> m_roomHeaderData;
    Signal<RoomEventListener> m_flagChanges;
    Signal<RoomEventListener> m_leftRoom;
};
