#pragma once

#include <cstdint>
#include <string>

namespace Platform
{

enum class UserIdResult
{
    Loaded,    // read from the file
    Created,   // the file was missing; a new id was drawn and saved
    Recovered, // the file was damaged; it was kept aside and an id saved in its place
    Damaged,   // the file holds no valid id and could not be moved aside; it is left as it is
    NotSaved,  // a new id could not be saved (folder or disk)
};

// The local user's id, kept as 16 hexadecimal digits and a line break in
// "<dataRoot>/user-id".
//
// A missing file gets a fresh random non-zero id. The file is only ever made
// whole and exclusively (written to a temporary, then linked to its name), so
// a reader never sees part of an id, and copies of the game that share the
// data folder and start together all end up with the id of the first.
//
// A damaged file is renamed to "user-id.damaged" (said on standard error) and
// replaced: the user's progress lives in the folder named after the id, so
// the id of the one user folder the data folder holds is taken; with none or
// several, a fresh id.
UserIdResult LoadOrCreateUserId(const std::string& dataRoot, uint64_t& id);

std::string UserIdFilePath(const std::string& dataRoot);

// The id as the 16 lowercase hexadecimal digits that name the user's folder.
std::string UserIdText(uint64_t id);

} // namespace Platform
