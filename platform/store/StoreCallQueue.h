#pragma once

#include "platform/store/StoreResult.h"

#include <cstdint>
#include <vector>

namespace Platform
{

// The store's requests in flight. A request is answered (Answer) by whichever
// back end serves it, or not at all; Pump hands each answered request's
// result to its completion, and ends a request that is still unanswered at its
// deadline with TimedOut. Completions run only inside Pump, on the thread that
// pumps, in the order the requests were made; a completion may make new
// requests (they are pumped on the next call).
class StoreCallQueue
{
public:
    using Handle = uint64_t;

    // Adds a request that times out at deadlineSeconds (clock seconds).
    Handle Add(double deadlineSeconds, StoreCompletion completion);

    // Records the answer of a pending request; ignored for a handle that has
    // already ended or been answered.
    void Answer(Handle handle, StoreResult result);

    // Completes the answered and the overdue requests as of nowSeconds.
    void Pump(double nowSeconds);

    // Ends every pending request with Cancelled, now.
    void CancelAll();

    size_t GetPendingCount() const { return m_calls.size(); }

private:
    struct Call
    {
        Handle handle;
        double deadline;
        bool answered;
        StoreResult result;
        StoreCompletion completion;
    };

    std::vector<Call> m_calls;
    Handle m_nextHandle = 1;
};

} // namespace Platform
