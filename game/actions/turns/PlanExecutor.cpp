/*
 * Builds the events of planned actions for the AI turn. Each builder first collects the events in
 * a local vector and only then queues them, in order, under the given parent. A failing action
 * therefore queues nothing.
 */
#include "game/actions/turns/PlanExecutor.h"

#include "game/actions/turns/AiEventSequencer.h"
#include "game/match/events/AiActionEvents.h"

namespace
{
// Queues in vector order and keeps none of the returned ids; callers that wait on children see
// them through the sequencer's Enqueue.
void EnqueueAll(const Vector<SharedPtr<GameEvent>>& events, AiEventSequencer& sequencer,
                int32_t parentActionId)
{
    for (const SharedPtr<GameEvent>& event : events)
        sequencer.Enqueue(event, parentActionId);
}
} // namespace

void BuildMoveEventActions(int32_t playerId, int32_t sourceTileId, int32_t targetTileId, int32_t count,
                           bool byTaxi, bool pacing, AiEventSequencer& sequencer, int32_t parentActionId)
{
    Vector<SharedPtr<GameEvent>> events;
    MakeMoveEvents(playerId, sourceTileId, targetTileId, count, byTaxi, pacing, events);
    EnqueueAll(events, sequencer, parentActionId);
}

bool BuildEventActions(const AiAction& action, int32_t playerId, AiEventSequencer& sequencer,
                       int32_t parentActionId, const Vector<uint32_t>& tileIds, bool pacing,
                       Platform::CrtRandomState& waitRandom)
{
    Vector<SharedPtr<GameEvent>> events;
    // A false return from the maker leaves the sequencer untouched.
    if (!MakeAiActionEvents(action, playerId, tileIds, pacing, waitRandom, events))
        return false;
    EnqueueAll(events, sequencer, parentActionId);
    return true;
}
