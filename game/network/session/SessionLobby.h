#pragma once

#include "Core/ByteVector.h"
#include "Core/Signal.h"
#include "Core/Vector.h"
#include "game/network/session/LobbyMember.h"
#include "game/network/session/LobbyMemberListener.h"
#include "game/network/session/LobbySearchKey.h"

#include <cstdint>

// SessionLobby: what a network session needs of the lobby its room lives in:
// who is in it, who owns it, who enters and leaves, and where the owner
// publishes the room. The online service's lobby implements it; it also makes
// sure the peer network can reach every member it lists.
class SessionLobby
{
public:
    virtual ~SessionLobby() = default;

    // This machine's own member; null before the lobby was created or entered.
    virtual const LobbyMember* GetLocalMember() const = 0;
    // The lobby's owner as the lobby service names it now; null when unknown.
    virtual const LobbyMember* GetOwner() const = 0;
    virtual bool HasMember(uint64_t memberId) const = 0;
    // Whether the lobby's store answers now. While it does not, the lobby
    // reports no member leaving, however long ago one went. A lobby without a
    // store of its own always answers.
    virtual bool IsStoreReachable() const { return true; }

    // A user entered the lobby.
    virtual Signal<LobbyMemberListener>& MemberEntered() = 0;
    // A user left the lobby or lost the connection to it.
    virtual Signal<LobbyMemberListener>& MemberDeparted() = 0;

    // The owner publishes the room's data and search keys for searches to find.
    virtual void SetRoomData(const ByteVector& bytes) = 0;
    virtual void PublishSearchKeys(const Vector<LobbySearchKey>& keys) = 0;
};
