#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "game/match/board/RatingRecordSet.h"
#include "game/match/turns/RoomSearchFilter.h"
#include "game/match/turns/RoomSettings.h"
#include "game/network/session/LobbySearchKey.h"

// The numeric search keys a room publishes and the filters a queue search
// sends. Keys: 0 used slots (+10 ranked), 1 map id, 2 an open seat is empty,
// 3-6 characters 1, 2, 4, 3 free, 7 the creator's raw rating (ranked), 8
// queued.

enum LobbyKeyComparison : uint32_t
{
    kKeyEqual = 0,
    kKeyAtMost = 1,
    kKeyAtLeast = 2,
};

// The rating bands of a ranked search: none, around the own rating (±100),
// below it, above it.
enum SearchPhase : uint32_t
{
    kSearchUnrated = 0,
    kSearchAround = 1,
    kSearchBelow = 2,
    kSearchAbove = 3,
};

// Appends the room's keys, all compared for equality, in the order 0, 7
// (ranked only), 2, 1, 6, 3, 4, 5, 8.
void BuildRoomSearchKeys(const RoomSettings& room, Vector<LobbySearchKey>& keys);
// Appends the filters of one queue search for playerCount players in a phase,
// with the player's own ratings for the rating bands.
void BuildSearchFilters(const RatingRecordSet& localRatings, uint32_t playerCount, uint32_t phase,
                        const RoomSearchFilter& filter, Vector<LobbySearchKey>& keys);
// Appends the key-7 filters of a phase around the raw rating for playerCount.
void AppendRatingFilters(const RatingRecordSet& ratings, uint32_t playerCount, Vector<LobbySearchKey>& keys,
                         uint32_t phase);
