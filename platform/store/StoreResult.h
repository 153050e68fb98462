#pragma once

#include <functional>

namespace Platform
{

// How a store request ended. Every request ends exactly once, through the
// store's callback pump.
enum class StoreResult
{
    Ok,
    Failed,    // the store answered with an error
    TimedOut,  // no answer within the request's bound
    Cancelled, // the store shut down first
};

const char* StoreResultName(StoreResult result);

using StoreCompletion = std::function<void(StoreResult result)>;

} // namespace Platform
