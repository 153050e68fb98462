#pragma once

#include "Core/ByteVector.h"
#include "game/match/turns/RoomDataPublisher.h"
#include "game/match/turns/RoomSettings.h"

#include <cstdint>
#include <vector>

// A room publisher that keeps what the room helpers publish: each room data
// (its lobby form and the room it came from), each members' data blob sent and
// each blob stored for a member.
class RecordingRoomPublisher final : public RoomDataPublisher
{
public:
    struct Stored
    {
        uint64_t userId;
        ByteVector blob;
    };

    void SetRoomData(const RoomSettings& room, const ByteVector& lobbyForm) override
    {
        rooms.push_back(room);
        lobbyForms.push_back(lobbyForm);
    }
    void SendMemberData(const ByteVector& blob, bool wantsResult) override
    {
        sent.push_back(blob);
        wantedResults.push_back(wantsResult);
    }
    void SetMemberData(uint64_t userId, const ByteVector& blob) override { stored.push_back({userId, blob}); }

    std::vector<RoomSettings> rooms;
    std::vector<ByteVector> lobbyForms;
    std::vector<ByteVector> sent;
    std::vector<bool> wantedResults;
    std::vector<Stored> stored;
};
