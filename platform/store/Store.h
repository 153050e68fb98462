#pragma once

#include "platform/store/StoreResult.h"

#include <cstdint>
#include <string>

namespace Platform
{

// The game's view of the distribution client: who plays, in which language,
// and requests whose answers come back through the callback pump. The
// achievements, leaderboards, cloud files, lobbies and packets join this
// interface as operations of the same shape: a request with a completion that
// RunCallbacks delivers, bounded in time.
class Store
{
public:
    virtual ~Store() = default;

    // Delivers finished requests to their completions; once per frame on the
    // main thread.
    virtual void RunCallbacks() = 0;

    // A stable, non-zero id of the local user.
    virtual uint64_t GetUserId() const = 0;
    // The name the user plays under (UTF-8).
    virtual const std::string& GetPersonaName() const = 0;
    // The game language, e.g. "english", "french", "german", "spanish".
    virtual const std::string& GetGameLanguage() const = 0;

    // Fetches the user's stored statistics; the completion runs exactly once,
    // from RunCallbacks, with Ok, Failed or TimedOut.
    virtual void RequestStats(StoreCompletion completion) = 0;
};

} // namespace Platform
