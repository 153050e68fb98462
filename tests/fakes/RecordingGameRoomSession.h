#pragma once

#include "fakes/IdleGameRoomSession.h"

#include <vector>

// A game-room session whose activity the test sets, keeping the filters it
// was asked to queue with and counting the queues it was asked to leave.
class RecordingGameRoomSession final : public IdleGameRoomSession
{
public:
    void SetFilter(const RoomSearchFilter& filter) override
    {
        filters.push_back(filter);
        active = true;
    }
    bool IsActive() const override { return active; }
    // Leaving takes effect at the session's next update; the test ends it by
    // clearing active.
    void LeaveQueue() override { ++leaves; }

    bool active = false;
    std::vector<RoomSearchFilter> filters;
    int leaves = 0;
};
