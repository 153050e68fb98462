#pragma once

#include "Core/Vector.h"
#include "game/online/LeaderboardEntry.h"
#include "game/online/LeaderboardPage.h"

#include <cstdint>

// What the scoreboard knows of one board in one kind (global or friends): the
// pages fetched so far, the board's total and the player's own entry.
struct LeaderboardView
{
    enum OwnEntryState : int32_t
    {
        kOwnEntryNotAsked = 0,
        kNoOwnEntry = 1,
        kOwnEntryKnown = 2,
    };

    Vector<LeaderboardPage> pages;
    int32_t total = 0;
    int32_t ownEntryState = kOwnEntryNotAsked;
    LeaderboardEntry ownEntry;

    // The first page with the key; null when there is none.
    const LeaderboardPage* FindPage(int32_t key) const;
};
