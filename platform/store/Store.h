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

    // Whether a user is signed in and their data can be reached.
    virtual bool IsLoggedOn() const = 0;

    // The user's stored files ("auto.sav", "settings.dat"): small whole files
    // named by a plain file name (no folder part; any other name fails). All
    // of them answer at once, on the calling thread.
    virtual bool FileExists(const std::string& name) const = 0;
    // The size in bytes; 0 when the file is missing or cannot be examined.
    virtual uint32_t GetFileSize(const std::string& name) const = 0;
    // Reads at most size bytes from the start of the file into buffer;
    // returns how many were read (0 on failure).
    virtual uint32_t FileRead(const std::string& name, void* buffer, uint32_t size) = 0;
    // Replaces the file whole: a reader sees the old file or the new one,
    // never a part. False when it could not be written; the old file is then
    // left as it was.
    virtual bool FileWrite(const std::string& name, const void* data, uint32_t size) = 0;
    // The space for the user's files; false when it cannot be told.
    virtual bool GetQuota(uint64_t& total, uint64_t& available) const = 0;
    // The bytes free to this user on the disk that holds their files; false
    // when the query fails.
    virtual bool GetFreeDiskBytes(uint64_t& bytes) const = 0;

    // Achievements, by API name. The flags are known once a RequestStats has
    // completed with Ok; before that GetAchievement and SetAchievement fail.
    virtual bool GetAchievement(const std::string& name, bool& achieved) const = 0;
    // Sets the flag in the user's stats; StoreStats makes it last.
    virtual bool SetAchievement(const std::string& name) = 0;
    // Clears the flag in the user's stats; StoreStats makes it last.
    virtual bool ClearAchievement(const std::string& name) = 0;
    // Stores the user's stats; the completion runs exactly once, from
    // RunCallbacks, with Ok, Failed, TimedOut or Cancelled. False (and the
    // completion never called) when the request cannot be made.
    virtual bool StoreStats(StoreCompletion completion) = 0;
};

} // namespace Platform
