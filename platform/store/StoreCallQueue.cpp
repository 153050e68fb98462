/*
 * Keeps the store's requests in flight in one vector, in the order they were added. Answer only
 * marks a call; Pump moves each answered or overdue call out before running its completion, so a
 * completion that adds a request or pumps again only touches the new pending list. CancelAll moves
 * out the same way and reports Cancelled.
 */
#include "platform/store/StoreCallQueue.h"

#include <utility>

namespace Platform
{

const char* StoreResultName(StoreResult result)
{
    switch (result)
    {
    case StoreResult::Ok:
        return "ok";
    case StoreResult::Failed:
        return "failed";
    case StoreResult::TimedOut:
        return "timed out";
    case StoreResult::Cancelled:
        return "cancelled";
    }
    // Reached only for a value outside the four named results, such as one cast from an integer.
    return "unknown";
}

StoreCallQueue::Handle StoreCallQueue::Add(double deadlineSeconds, StoreCompletion completion)
{
    // Handles start at 1 and only increase, so a later Answer for an ended call matches nothing.
    const Handle handle = m_nextHandle++;
    m_calls.push_back(Call{handle, deadlineSeconds, false, StoreResult::Failed, std::move(completion)});
    return handle;
}

void StoreCallQueue::Answer(Handle handle, StoreResult result)
{
    for (Call& call : m_calls)
    {
        if (call.handle == handle && !call.answered)
        {
            call.answered = true;
            call.result = result;
            return;
        }
    }
}

void StoreCallQueue::Pump(double nowSeconds)
{
    // Take the finished calls out first: their completions may add requests
    // or pump again.
    std::vector<Call> finished;
    std::vector<Call> pending;
    for (Call& call : m_calls)
    {
        // An answered call keeps its own result even when pumped late; an unanswered one times out
        // once the clock reaches its deadline exactly.
        if (!call.answered && nowSeconds >= call.deadline)
        {
            call.answered = true;
            call.result = StoreResult::TimedOut;
        }
        (call.answered ? finished : pending).push_back(std::move(call));
    }
    m_calls = std::move(pending);
    for (Call& call : finished)
    {
        if (call.completion)
            call.completion(call.result);
    }
}

void StoreCallQueue::CancelAll()
{
    std::vector<Call> calls = std::move(m_calls);
    m_calls.clear();
    for (Call& call : calls)
    {
        if (call.completion)
            call.completion(StoreResult::Cancelled);
    }
}

} // namespace Platform
