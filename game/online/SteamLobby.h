#pragma once

#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"
#include "game/network/session/NetworkSession.h"
#include "game/network/session/SessionLobby.h"
#include "game/online/LobbyNoticeListener.h"
#include "game/online/LobbyResultListener.h"
#include "game/online/LobbySearchListener.h"
#include "game/online/LobbySearchResult.h"
#include "game/online/requests/OnlineLobby.h"
#include "platform/store/LobbyService.h"
#include "platform/store/PeerTransport.h"

#include <cstdint>

// SteamLobby: the game room's lobby. It creates, joins, leaves and searches
// lobbies through the store's lobby service, keeps the member list and owner
// as the service reports them, holds the room's network session weakly,
// publishes the room data and search keys, and turns the service's answers
// and lobby events into its signals. Whoever owns the lobby service pumps it
// (RunCallbacks) once per frame; the signals are emitted from there.
//
// Every member the lobby lists is reachable by the peer network: its endpoint
// and key go into the transport's directory before anyone hears of it.
//
// There is one instance, the process-wide lobby (GetInstance).
class SteamLobby final : public OnlineLobby
{
public:
    // peers may be null (no peer network: nothing is put in a directory).
    SteamLobby(Platform::LobbyService& service, Platform::PeerTransport* peers);
    ~SteamLobby() override;
    SteamLobby(const SteamLobby&) = delete;
    SteamLobby& operator=(const SteamLobby&) = delete;

    // The process-wide lobby; null when none exists.
    static SteamLobby* GetInstance();

    // Makes a public lobby of four and publishes keys once it exists; the
    // answer is CreateFinished.
    void Create(const Vector<LobbySearchKey>& keys);
    // Enters a lobby; the answer is JoinFinished.
    void Join(uint64_t lobbyId);
    // Leaves the lobby and emits LeftLobby before it returns. The lobby id,
    // owner and members stay as they were.
    void Leave();
    // Searches rooms whose keys pass the filters (compared as numbers); the
    // answer is SearchFinished, with no rooms when the search failed.
    void Search(const Vector<LobbySearchKey>& filters);

    void SetRoomData(const ByteVector& bytes) override;
    void PublishSearchKeys(const Vector<LobbySearchKey>& keys) override;

    void SetSession(const WeakPtr<NetworkSession>& session) { m_session = session; }
    // The room's session; null once it has ended.
    SharedPtr<NetworkSession> GetSession() const { return m_session.Lock(); }

    const LobbyMember* GetLocalMember() const override;
    const LobbyMember* GetOwner() const override;
    bool HasMember(uint64_t memberId) const override;
    bool IsStoreReachable() const override { return m_service.IsReachable(); }
    bool HasLocalMember() const { return GetLocalMember() != nullptr; }
    bool IsLocalOwner() const;
    uint64_t GetLobbyId() const { return m_lobbyId; }
    const Vector<OwnerPtr<LobbyMember>>& GetMembers() const { return m_members; }

    // The rooms found by searches since the last clear.
    void AppendSearchResults(const Vector<LobbySearchResult>& results);
    void ClearSearchResults() { m_searchResults.Clear(); }
    const Vector<LobbySearchResult>& GetSearchResults() const { return m_searchResults; }

    // No work: the service's pump delivers everything.
    void Update() {}

    Signal<LobbyMemberListener>& MemberEntered() override { return m_memberEntered; }
    // The member is deleted right after the signal.
    Signal<LobbyMemberListener>& MemberDeparted() override { return m_memberDeparted; }
    Signal<LobbyResultListener>& CreateFinished() { return m_createFinished; }
    Signal<LobbyResultListener>& JoinFinished() { return m_joinFinished; }
    Signal<LobbySearchListener>& SearchFinished() { return m_searchFinished; }
    Signal<LobbyNoticeListener>& LeftLobby() { return m_leftLobby; }
    // The owner left and the lobby named a new one; emitted before the old
    // owner's MemberDeparted.
    Signal<LobbyMemberListener>& OwnerReplaced() { return m_ownerReplaced; }
    // The lobby removed this machine's member after it fell silent.
    Signal<LobbyNoticeListener>& ConnectionLost() { return m_connectionLost; }

private:
    void OnCreated(Platform::StoreResult result, uint64_t lobbyId);
    void OnJoined(Platform::StoreResult result);
    void OnSearched(Platform::StoreResult result, const std::vector<Platform::LobbyListing>& lobbies);
    void OnLobbyEvent(const Platform::LobbyEvent& event);
    void OnMemberEntered(const Platform::LobbyMemberEntry& entry);
    void OnMemberLeft(uint64_t memberId, uint64_t newOwnerId);

    void ClearMembers();
    // Lists a member (and makes it reachable by the peer network).
    LobbyMember& AddMember(const Platform::LobbyMemberEntry& entry, bool isLocal);
    const LobbyMember* FindMember(uint64_t memberId) const;

    Platform::LobbyService& m_service;
    Platform::PeerTransport* m_peers;
    Vector<LobbySearchResult> m_searchResults;
    WeakPtr<NetworkSession> m_session;
    Vector<OwnerPtr<LobbyMember>> m_members;
    Signal<LobbyMemberListener> m_memberEntered;
    Signal<LobbyMemberListener> m_memberDeparted;
    Signal<LobbyResultListener> m_createFinished;
    Signal<LobbyResultListener> m_joinFinished;
    Signal<LobbySearchListener> m_searchFinished;
    Signal<LobbyNoticeListener> m_leftLobby;
    Signal<LobbyMemberListener> m_ownerReplaced;
    Signal<LobbyNoticeListener> m_connectionLost;
    uint64_t m_lobbyId = 0;
    uint64_t m_ownerId = 0;
    Vector<LobbySearchKey> m_roomKeys;
    // Requests are numbered so that only the answer to the latest create,
    // join or search counts: an earlier one's answer is dropped.
    uint32_t m_createTicket = 0;
    uint32_t m_joinTicket = 0;
    uint32_t m_searchTicket = 0;
    // Set while this object lives: answers that arrive after it are dropped.
    SharedPtr<bool> m_alive;
};
