#pragma once

#include <cstdint>

#include "Core/ByteVector.h"
#include "Core/Vector.h"
#include "game/match/board/RatingRecordSet.h"
#include "game/match/play/MatchOnline.h"
#include "game/match/turns/RoomDataPublisher.h"
#include "game/network/session/LobbySearchKey.h"

class RatingUploads;

// OnlineService: the facade through which game code reaches online play. The
// application updates it every frame (lobby requests and the room's session
// advance only while updates are enabled); the queue, the screens and the
// running match search, create, join and leave rooms through it, talk to the
// room's members, and read and change the local ranked ratings. Room events
// reach them through the relay (GetRoomEvents). The session operations act
// only while the player is in a room and do nothing otherwise.
class OnlineService : public MatchOnline, public RoomDataPublisher
{
public:
    virtual void Update(float dt) = 0;
    virtual void SetUpdateEnabled(bool enabled) = 0;

    // Rooms and searches.
    virtual void SearchRooms(const Vector<LobbySearchKey>& filters) = 0;
    virtual void ClearSearchResults() = 0;
    virtual uint32_t GetSearchResultCount() const = 0;
    // The room found at index: its lobby and its room data in lobby form;
    // false for an index past the results.
    virtual bool GetSearchResult(uint32_t index, uint64_t& lobbyId, ByteVector& roomData) const = 0;
    // A new room from its header form, its lobby form and search keys; a
    // pending ranked result is settled first.
    virtual void CreateRoom(const ByteVector& header, const ByteVector& lobbyForm,
                            const Vector<LobbySearchKey>& keys) = 0;
    // Joins the room found at resultIndex (or a lobby by id) with the join
    // data; a pending ranked result is settled first.
    virtual void JoinRoom(const ByteVector& joinData, uint32_t resultIndex) = 0;
    virtual void JoinRoomById(uint64_t lobbyId, const ByteVector& joinData) = 0;

    // The room (host only where noted).
    virtual void SendRoomSettings(const ByteVector& header) = 0;
    // Host: numbers from 1 again, sends the start to every member, closes the room.
    virtual void SendMatchStart(const ByteVector& startBytes) = 0;
    // Host: opens the room again after its match.
    virtual void ReopenRoom() = 0;
    // Host: removes a member.
    virtual void KickMember(uint64_t memberId) = 0;
    // This machine's member id in the lobby; 0 outside a lobby.
    virtual uint64_t GetLocalMemberId() const = 0;

    // The local ranked ratings ("00001.bin"; defaults when it is missing or
    // damaged) and a change to one of them.
    virtual RatingRecordSet GetLocalRatings() = 0;
    virtual void SetLocalRating(uint32_t index, const RatingRecord& record) = 0;
    // Where changed ratings are uploaded to the leaderboards; null when they
    // cannot be.
    virtual RatingUploads* GetRatingUploads() = 0;
};
