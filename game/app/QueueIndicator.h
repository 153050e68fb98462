#pragma once

// The matchmaking-queue overlay, updated and drawn every frame over whatever
// the application shows. The UI subsystem implements it.
class QueueIndicator
{
public:
    virtual ~QueueIndicator() = default;
    virtual void Update(float dt) = 0;
    virtual void Render() = 0;
};

// Stands in until the overlay exists.
class NullQueueIndicator final : public QueueIndicator
{
public:
    void Update(float) override {}
    void Render() override {}
};
