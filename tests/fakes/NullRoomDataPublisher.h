#pragma once

#include "game/match/turns/RoomDataPublisher.h"

// A room publisher that publishes nothing: rooms under test stay local.
class NullRoomDataPublisher final : public RoomDataPublisher
{
public:
    void SetRoomData(const RoomSettings&, const ByteVector&) override {}
    void SendMemberData(const ByteVector&, bool) override {}
    void SetMemberData(uint64_t, const ByteVector&) override {}
};
