#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"
#include "game/network/session/LobbySearchKey.h"
#include "game/network/session/NetworkSession.h"
#include "game/network/session/SessionLobby.h"
#include "game/online/LobbyNoticeListener.h"
#include "game/online/LobbyResultListener.h"
#include "game/online/LobbySearchListener.h"
#include "game/online/LobbySearchResult.h"

// OnlineLobby: the lobby as the lobby requests and the online service drive
// it: create, join, leave and search, each answered by a signal; the room's
// session held weakly; the rooms found so far. The game room's lobby
// implements it.
class OnlineLobby : public SessionLobby
{
public:
    // The answer is CreateFinished; the keys are published once the lobby exists.
    virtual void Create(const Vector<LobbySearchKey>& keys) = 0;
    // The answer is JoinFinished.
    virtual void Join(uint64_t lobbyId) = 0;
    // Emits LeftLobby before it returns.
    virtual void Leave() = 0;
    // The answer is SearchFinished.
    virtual void Search(const Vector<LobbySearchKey>& filters) = 0;

    virtual void SetSession(const WeakPtr<NetworkSession>& session) = 0;
    // The room's session; null once it has ended.
    virtual SharedPtr<NetworkSession> GetSession() const = 0;

    virtual bool HasLocalMember() const = 0;
    virtual bool IsLocalOwner() const = 0;

    virtual void AppendSearchResults(const Vector<LobbySearchResult>& results) = 0;
    virtual void ClearSearchResults() = 0;
    virtual const Vector<LobbySearchResult>& GetSearchResults() const = 0;

    virtual Signal<LobbyResultListener>& CreateFinished() = 0;
    virtual Signal<LobbyResultListener>& JoinFinished() = 0;
    virtual Signal<LobbySearchListener>& SearchFinished() = 0;
    virtual Signal<LobbyNoticeListener>& LeftLobby() = 0;
    // The owner left and a new one was named; before the old owner's departure.
    virtual Signal<LobbyMemberListener>& OwnerReplaced() = 0;
    // This machine's member was removed from the lobby.
    virtual Signal<LobbyNoticeListener>& ConnectionLost() = 0;
};
