#pragma once

#include "Core/ByteVector.h"
#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Core/Vector.h"
#include "game/network/session/SessionLobby.h"
#include "platform/store/PeerTransport.h"

#include <algorithm>
#include <map>
#include <vector>

// One machine's view of a lobby whose changes a test scripts: members enter
// and depart, the owner changes. Entered is emitted before the member is
// listed, Departed while it still is (as the lobby service does).
class ScriptedLobby final : public SessionLobby
{
public:
    ScriptedLobby(uint64_t localId, const WString& localName)
    {
        m_members.push_back(LobbyMember{localId, localName, true});
    }

    const LobbyMember* GetLocalMember() const override { return &m_members.front(); }
    const LobbyMember* GetOwner() const override { return Find(ownerId); }
    bool HasMember(uint64_t memberId) const override { return Find(memberId) != nullptr; }
    bool IsStoreReachable() const override { return storeReachable; }
    Signal<LobbyMemberListener>& MemberEntered() override { return m_entered; }
    Signal<LobbyMemberListener>& MemberDeparted() override { return m_departed; }
    void SetRoomData(const ByteVector& bytes) override { roomData = bytes; }
    void PublishSearchKeys(const Vector<LobbySearchKey>& keys) override { searchKeys = keys; }

    // A member already there when this machine entered: listed, no signal.
    void List(uint64_t memberId, const WString& name)
    {
        m_members.push_back(LobbyMember{memberId, name, false});
    }
    void Enter(uint64_t memberId, const WString& name)
    {
        const LobbyMember member{memberId, name, false};
        m_entered.EmitOverCopy(&LobbyMemberListener::OnLobbyMember, member);
        m_members.push_back(member);
    }
    void Depart(uint64_t memberId)
    {
        const LobbyMember* const member = Find(memberId);
        if (member == nullptr)
            return;
        const LobbyMember copy = *member;
        m_departed.EmitOverCopy(&LobbyMemberListener::OnLobbyMember, copy);
        m_members.erase(std::find_if(m_members.begin(), m_members.end(),
                                     [&](const LobbyMember& m) { return m.id == memberId; }));
    }

    uint64_t ownerId = 0;
    // A store that stopped answering: the lobby hears of no change.
    bool storeReachable = true;
    ByteVector roomData;
    Vector<LobbySearchKey> searchKeys;

private:
    const LobbyMember* Find(uint64_t memberId) const
    {
        for (const LobbyMember& member : m_members)
        {
            if (member.id == memberId)
                return &member;
        }
        return nullptr;
    }

    std::vector<LobbyMember> m_members;
    Signal<LobbyMemberListener> m_entered;
    Signal<LobbyMemberListener> m_departed;
};

// The lobby as several machines see it: what happens to it is scripted once
// and reaches every machine's lobby. Where the machines have real peer
// transports, the lobby fills their directories: a member that enters is
// made reachable to every member already there, and they to it.
class ScriptedRoom
{
public:
    struct Seat
    {
        ScriptedLobby* lobby = nullptr;
        Platform::PeerTransport* transport = nullptr;
        Platform::PeerIdentity::PublicKey key{};
        WString name;
    };

    // The member who creates the lobby owns it.
    void Create(uint64_t memberId, const Seat& seat)
    {
        m_seats[memberId] = seat;
        m_order.push_back(memberId);
        m_owner = memberId;
        seat.lobby->ownerId = memberId;
    }
    // The member enters: the others hear it, it lists those already there.
    void Enter(uint64_t memberId, const Seat& seat)
    {
        for (const uint64_t other : m_order)
            Introduce(memberId, seat, other, m_seats[other]);
        for (const uint64_t other : m_order)
        {
            seat.lobby->List(other, m_seats[other].name);
            m_seats[other].lobby->Enter(memberId, seat.name);
        }
        seat.lobby->ownerId = m_owner;
        m_seats[memberId] = seat;
        m_order.push_back(memberId);
    }
    // The member leaves; when it owned the lobby, newOwner is named first.
    void Depart(uint64_t memberId, uint64_t newOwner = 0)
    {
        m_order.erase(std::find(m_order.begin(), m_order.end(), memberId));
        if (memberId == m_owner)
        {
            m_owner = newOwner;
            for (const uint64_t other : m_order)
                m_seats[other].lobby->ownerId = newOwner;
        }
        for (const uint64_t other : m_order)
            m_seats[other].lobby->Depart(memberId);
        m_seats.erase(memberId);
    }

private:
    static void Introduce(uint64_t aId, const Seat& a, uint64_t bId, const Seat& b)
    {
        if (a.transport == nullptr || b.transport == nullptr)
            return;
        a.transport->SetMember(bId, b.transport->GetEndpoint(), b.key);
        b.transport->SetMember(aId, a.transport->GetEndpoint(), a.key);
    }

    std::map<uint64_t, Seat> m_seats;
    std::vector<uint64_t> m_order;
    uint64_t m_owner = 0;
};
