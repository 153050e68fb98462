#pragma once

// The matchmaking-queue overlay, updated every frame before the application's
// state and drawn after everything else.
class QueueIndicator
{
public:
    virtual ~QueueIndicator() = default;
    virtual void Update(float dt) = 0;
    virtual void Render() = 0;
};
