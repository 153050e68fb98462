/*
 * Stands in for the online lobby: Create, Join, Search and Leave only count calls and record their
 * arguments, and the test later calls AnswerCreate, AnswerJoin or AnswerSearch to fire the
 * matching signal, with create and join also filling the member list. Members live in a private
 * list that only the answers and OwnerLeaves change, and the owner, local-member and membership
 * queries all look ids up in it. OwnerLeaves and LoseConnection script events the real lobby would
 * raise on its own.
 */
#pragma once

#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Core/Vector.h"
#include "game/online/requests/OnlineLobby.h"

#include <algorithm>
#include <vector>

// A lobby whose answers the test gives: requests wait until the test answers
// them; members, owner changes and lost connections are scripted. Answers,
// like the real lobby's, arrive from outside the frame's update.
class FakeOnlineLobby final : public OnlineLobby
{
public:
    // The local member's id, used by GetLocalMember and for the member that each successful answer
    // puts first in the list.
    explicit FakeOnlineLobby(uint64_t localId) : m_localId(localId) {}

    void Create(const Vector<LobbySearchKey>& keys) override
    {
        ++creates;
        createdKeys = keys;
    }
    void Join(uint64_t lobbyId) override
    {
        ++joins;
        joinedLobby = lobbyId;
    }
    void Leave() override
    {
        ++leaves;
        // LeftLobby fires at once, but the member list and owner are kept, so HasLocalMember stays
        // true after leaving until another answer replaces the list.
        m_leftLobby.EmitOverCopy(&LobbyNoticeListener::OnLobbyNotice);
    }
    void Search(const Vector<LobbySearchKey>& filters) override
    {
        ++searches;
        searchFilters = filters;
    }
    void SetRoomData(const ByteVector& bytes) override { roomData = bytes; }
    void PublishSearchKeys(const Vector<LobbySearchKey>& keys) override { publishedKeys = keys; }

    void SetSession(const WeakPtr<NetworkSession>& session) override { m_session = session; }
    SharedPtr<NetworkSession> GetSession() const override { return m_session.Lock(); }

    const LobbyMember* GetLocalMember() const override { return Find(m_localId); }
    // ownerId starts at 0, so this is null until an answer or the test points ownerId at a listed
    // member.
    const LobbyMember* GetOwner() const override { return Find(ownerId); }
    bool HasMember(uint64_t memberId) const override { return Find(memberId) != nullptr; }
    bool HasLocalMember() const override { return GetLocalMember() != nullptr; }
    // True only while the local member is listed and ownerId names it; setting ownerId alone is
    // not enough before a create or join succeeds.
    bool IsLocalOwner() const override { return HasLocalMember() && ownerId == m_localId; }

    void AppendSearchResults(const Vector<LobbySearchResult>& results) override
    {
        // Adds to the earlier results; only ClearSearchResults empties the list.
        for (const LobbySearchResult& result : results)
            m_results.PushBack(result);
    }
    void ClearSearchResults() override { m_results.Clear(); }
    const Vector<LobbySearchResult>& GetSearchResults() const override { return m_results; }

    Signal<LobbyMemberListener>& MemberEntered() override { return m_entered; }
    Signal<LobbyMemberListener>& MemberDeparted() override { return m_departed; }
    Signal<LobbyResultListener>& CreateFinished() override { return m_createFinished; }
    Signal<LobbyResultListener>& JoinFinished() override { return m_joinFinished; }
    Signal<LobbySearchListener>& SearchFinished() override { return m_searchFinished; }
    Signal<LobbyNoticeListener>& LeftLobby() override { return m_leftLobby; }
    Signal<LobbyMemberListener>& OwnerReplaced() override { return m_ownerReplaced; }
    Signal<LobbyNoticeListener>& ConnectionLost() override { return m_connectionLost; }

    // The lobby was made (this member owns it) or could not be.
    void AnswerCreate(bool succeeded)
    {
        if (succeeded)
        {
            // A success replaces any earlier members with the local one alone; a failure leaves
            // the list and owner untouched, and the signal fires either way.
            m_members = {LobbyMember{m_localId, WString(u"Local"), true}};
            ownerId = m_localId;
        }
        m_createFinished.EmitOverCopy(&LobbyResultListener::OnLobbyResult, succeeded);
    }
    // The lobby was entered: its owner and the members already there.
    void AnswerJoin(bool succeeded, uint64_t owner = 0, const std::vector<uint64_t>& others = {})
    {
        if (succeeded)
        {
            m_members = {LobbyMember{m_localId, WString(u"Local"), true}};
            for (const uint64_t other : others)
                m_members.push_back(LobbyMember{other, WString(u"Other"), false});
            // The owner is taken as given, so with the default 0 or an id not among the members,
            // GetOwner answers null.
            ownerId = owner;
        }
        m_joinFinished.EmitOverCopy(&LobbyResultListener::OnLobbyResult, succeeded);
    }
    void AnswerSearch(const Vector<LobbySearchResult>& results)
    {
        // Only emits the results; the stored search results stay as they were.
        m_searchFinished.EmitOverCopy(&LobbySearchListener::OnLobbySearch, results);
    }
    // The owner leaves and newOwner is named: OwnerReplaced, then its departure.
    void OwnerLeaves(uint64_t newOwner)
    {
        const uint64_t old = ownerId;
        // ownerId changes before any signal, so listeners already see the new owner. Example:
        // owner 5 leaves for 7, both listed, so OwnerReplaced gets member 7, MemberDeparted gets
        // member 5, and then 5 is removed. A new owner who is not listed skips the first signal.
        ownerId = newOwner;
        if (const LobbyMember* owner = Find(newOwner))
            m_ownerReplaced.EmitOverCopy(&LobbyMemberListener::OnLobbyMember, *owner);
        if (const LobbyMember* gone = Find(old))
        {
            // Listeners get a copy, so what they receive does not depend on the vector's storage.
            const LobbyMember copy = *gone;
            m_departed.EmitOverCopy(&LobbyMemberListener::OnLobbyMember, copy);
            m_members.erase(std::find_if(m_members.begin(), m_members.end(),
                                         [&](const LobbyMember& m) { return m.id == old; }));
        }
    }
    // Members and owner are unchanged; only ConnectionLost fires.
    void LoseConnection() { m_connectionLost.EmitOverCopy(&LobbyNoticeListener::OnLobbyNotice); }

    uint64_t ownerId = 0;
    int creates = 0;
    int joins = 0;
    int leaves = 0;
    int searches = 0;
    uint64_t joinedLobby = 0;
    Vector<LobbySearchKey> createdKeys;
    Vector<LobbySearchKey> searchFilters;
    Vector<LobbySearchKey> publishedKeys;
    ByteVector roomData;

private:
    const LobbyMember* Find(uint64_t id) const
    {
        for (const LobbyMember& member : m_members)
            if (member.id == id)
                return &member;
        return nullptr;
    }

    uint64_t m_localId;
    std::vector<LobbyMember> m_members;
    WeakPtr<NetworkSession> m_session;
    Vector<LobbySearchResult> m_results;
    Signal<LobbyMemberListener> m_entered;
    Signal<LobbyMemberListener> m_departed;
    Signal<LobbyResultListener> m_createFinished;
    Signal<LobbyResultListener> m_joinFinished;
    Signal<LobbySearchListener> m_searchFinished;
    Signal<LobbyNoticeListener> m_leftLobby;
    Signal<LobbyMemberListener> m_ownerReplaced;
    Signal<LobbyNoticeListener> m_connectionLost;
};
