#pragma once

#include "game/match/play/MatchOnline.h"
#include "game/match/play/PendingRankedResult.h"
#include "game/match/play/RoomEventRelay.h"

// The online service of a match with no application (NullMatchApplication's):
// a room-event relay that no room ever fires, nothing sent, no ranked result.
class NullMatchOnline : public MatchOnline
{
public:
    void SendMatchMessage(uint32_t, const ByteVector&) override {}
    RoomEventRelay& GetRoomEvents() override { return m_events; }
    void LeaveRoom() override {}
    OwnerPtr<PendingRankedResult> CreatePendingRankedResult() override { return {}; }
    void HandleMemberUpdate(RoomSettings&, bool, uint32_t, uint64_t, ByteReader&, bool&) override {}

private:
    RoomEventRelay m_events;
};
