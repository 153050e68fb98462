#pragma once

#include "platform/store/LobbyTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

// A lobby as the lobby folder keeps it, one text file per lobby: a header
// line, then one line per field, names and values in hexadecimal so that no
// text can break a line. Each member carries a heartbeat count that it raises
// every second; the others judge its silence by their own clocks, so machines
// sharing the folder need not agree on the time.
struct LobbyRecord
{
    struct Member
    {
        LobbyMemberEntry entry;
        uint64_t beat = 0;
    };

    static constexpr size_t kMaxFileBytes = 256 * 1024;

    uint64_t id = 0;
    uint32_t memberLimit = 0;
    uint64_t ownerId = 0;
    uint64_t createdMs = 0; // calendar time, for the order of search results
    std::vector<Member> members;
    LobbyData data;

    std::string Format() const;
    // Fills the record from a file's text; false for anything out of form or
    // over a limit, leaving the record unspecified.
    bool Parse(const std::string& text);

    Member* FindMember(uint64_t memberId);
    // Takes the member out; when it owned the lobby, the earliest-joined
    // member left becomes owner.
    void RemoveMember(uint64_t memberId);
    LobbyState ToState() const;
};

} // namespace Platform
