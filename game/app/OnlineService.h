#pragma once

#include "game/match/play/MatchOnline.h"
#include "game/match/play/PendingRankedResult.h"
#include "game/match/play/RoomEventRelay.h"

// Lobbies as game rooms, as the application drives them (updated every frame,
// processing lobby requests only while enabled) and as a running match uses
// them (MatchOnline). The online subsystem implements it.
class OnlineService : public MatchOnline
{
public:
    virtual void Update(float dt) = 0;
    virtual void SetUpdateEnabled(bool enabled) = 0;
};

// Stands in until online play exists: no room ever fires an event, nothing is
// sent, no ranked result is stored.
class NullOnlineService final : public OnlineService
{
public:
    void Update(float) override {}
    void SetUpdateEnabled(bool) override {}
    void SendMatchMessage(uint32_t, const ByteVector&) override {}
    RoomEventRelay& GetRoomEvents() override { return m_events; }
    void LeaveRoom() override {}
    OwnerPtr<PendingRankedResult> CreatePendingRankedResult() override { return {}; }
    void HandleMemberUpdate(RoomSettings&, bool, uint32_t, uint64_t, const String&, String&) override {}

private:
    RoomEventRelay m_events;
};
