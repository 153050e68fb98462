#pragma once

#include "platform/store/LobbyTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

// A score board as the lobby folder keeps it, one text file per board: one
// line per user with its score, detail, the order in which it reached that
// score, and its name in hexadecimal.
struct BoardRecord
{
    struct Entry
    {
        uint64_t userId = 0;
        int32_t score = 0;
        int32_t detail = 0;
        uint64_t order = 0;
        std::string name;
    };

    static constexpr size_t kMaxFileBytes = 32 * 1024 * 1024;

    uint64_t nextOrder = 1;
    std::vector<Entry> entries;

    std::string Format() const;
    // False for anything out of form or over a limit.
    bool Parse(const std::string& text);

    // Puts the user's score, replacing an earlier one; gives its rank, or 0
    // when the board is full.
    int32_t Upload(uint64_t userId, const std::string& name, int32_t score, int32_t detail);
    // The entries ranked: higher scores first, equal scores in the order
    // they were reached; rank filled in.
    std::vector<BoardEntry> Ranked() const;
};

// A board name the folder can hold as a file name: 1 to 64 of A-Z, a-z, 0-9,
// '-' and '_'.
bool IsBoardName(const std::string& name);

} // namespace Platform
