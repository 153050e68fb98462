#pragma once

#include <cstdint>
#include <string>

namespace Platform
{

enum class UserIdResult
{
    Loaded,     // read from the file
    Created,    // the file was missing; a new id was drawn and saved
    Damaged,    // the file exists but holds no valid id; it is left as it is
    NotSaved,   // a new id could not be saved (folder or disk)
};

// The local user's id, kept as 16 hexadecimal digits and a line break in
// "<dataRoot>/user-id". A missing file gets a fresh random non-zero id, written
// atomically; a damaged one is reported and never replaced, since the user's
// progress lives in the folder named after the id.
UserIdResult LoadOrCreateUserId(const std::string& dataRoot, uint64_t& id);

std::string UserIdFilePath(const std::string& dataRoot);

// The id as the 16 lowercase hexadecimal digits that name the user's folder.
std::string UserIdText(uint64_t id);

} // namespace Platform
