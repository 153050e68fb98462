#pragma once

// Lobbies as game rooms, as the application drives them: updated every frame,
// processing lobby requests only while enabled. The online subsystem
// implements it.
class OnlineService
{
public:
    virtual ~OnlineService() = default;
    virtual void Update(float dt) = 0;
    virtual void SetUpdateEnabled(bool enabled) = 0;
};

// Stands in until online play exists.
class NullOnlineService final : public OnlineService
{
public:
    void Update(float) override {}
    void SetUpdateEnabled(bool) override {}
};
